/*
 * Builds the ground once, on waking. The component's fields are clamped into a description, that
 * description and the road layout are shaped into one cached grid, and both the drawn pieces and
 * the collider are made from the grid, so what is seen and what is hit agree. The grid can be
 * asked for before waking, and it keeps the field values of that first call, so the fields must be
 * set earlier.
 */
#include "game/world/TrackTerrain.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/collider.h"
#include "game/world/RoadNetwork.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

using engine::Vec3;

TerrainDesc TrackTerrain::desc() const {
    TerrainDesc s;
    s.centre = transform().position();
    s.sizeX = size.x;
    s.sizeZ = size.y;
    // The floors on cell size, hill scale and blend keep these lengths above zero whatever a scene
    // holds.
    s.cellSize = std::max(0.5f, cellSize);
    s.seed = static_cast<uint32_t>(seed);
    s.hillHeight = hillHeight;
    s.hillScale = std::max(1.0f, hillScale);
    s.flatMargin = flatMargin;
    s.blend = std::max(0.1f, blend);
    s.drop = drop;
    s.look = static_cast<GroundLook>(std::clamp(look, 0, 3));
    return s;
}

const TerrainGrid& TrackTerrain::grid() {
    if (!shaped_) {
        const RoadNetwork* net = roads.get();
        grid_ = shapeTerrain(desc(), net ? &net->layout() : nullptr, net ? net->style() : RoadStyle{});
        shaped_ = true;
    }
    return grid_;
}

void TrackTerrain::awake() {
    if (built_) return;
    built_ = true;
    const TerrainGrid& g = grid();
    const TerrainDesc s = desc();
    engine::GameObject* drawn = beginPart(gameObject(), "GroundPieces");
    // The description already carries the centre, so the pieces' parent is not moved there a
    // second time.
    drawn->transform().setPositionAndRotation({}, engine::Quat::identity());
    int k = 0;
    for (auto& mesh : terrainMeshes(g, s)) {
        engine::GameObject* piece = beginPart(*drawn, "Piece" + std::to_string(k++));
        drawMesh(*piece, mesh, material(Surface::Matte), true, false);
        piece->setActive(true);
    }
    drawn->setActive(true);
    // The collider's samples are centred on its object.
    engine::GameObject* solid = beginPart(gameObject(), "GroundCollider");
    // N samples bound N - 1 cells: 5 columns of 6 units span 24, so the centre lies 12 past the
    // origin.
    const float cx = g.origin.x + 0.5f * static_cast<float>(g.columns - 1) * g.cellSize;
    const float cz = g.origin.z + 0.5f * static_cast<float>(g.rows - 1) * g.cellSize;
    solid->transform().setPositionAndRotation({cx, 0, cz}, engine::Quat::identity());
    solid->transform().setLocalScale(Vec3::one());
    auto* field = solid->addComponent<engine::HeightfieldCollider>();
    field->columns = g.columns;
    field->rows = g.rows;
    field->cellSize = g.cellSize;
    field->heights = g.heights;
    solid->addComponent<engine::NavMeshObstacle>();
    solid->setActive(true);
}

PURSUIT_COMPONENT(TrackTerrain) {
    t.field("roads", &TrackTerrain::roads);
    t.field("size", &TrackTerrain::size);
    t.field("cellSize", &TrackTerrain::cellSize);
    t.field("seed", &TrackTerrain::seed);
    t.field("hillHeight", &TrackTerrain::hillHeight);
    t.field("hillScale", &TrackTerrain::hillScale);
    t.field("flatMargin", &TrackTerrain::flatMargin);
    t.field("blend", &TrackTerrain::blend);
    t.field("drop", &TrackTerrain::drop);
    t.field("look", &TrackTerrain::look);
}

}  // namespace game::world
