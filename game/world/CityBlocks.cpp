/*
 * Turns a city plan into drawn and solid objects. The component's numbers go through desc() into
 * planCity, and plan() keeps the result. CityDressing and CityGround call plan() on this same
 * component, so they work from one plan whichever of them wakes first. awake() builds buildings,
 * lamps, furniture, walls and floor under its own object, once.
 */
#include "game/world/CityBlocks.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/collider.h"
#include "game/world/city_meshes.h"
#include "game/world/scenery_parts.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

using engine::Vec3;

namespace {

constexpr float kWallHeight = 12;
constexpr float kFloorTop = -0.04f;  // the streets are at 0
// Half of this comes off kFloorTop to place the box's centre: -0.04 - 10 = -10.04, which leaves
// its top at -0.04.
constexpr float kFloorDepth = 20;

void addCollider(engine::GameObject& parent, Vec3 centre, Vec3 size, float yaw, bool round) {
    engine::GameObject* part = beginPart(parent, "Solid");
    part->transform().setPositionAndRotation(centre, engine::Quat::euler(0, yaw, 0));
    if (round) {
        auto* c = part->addComponent<engine::CylinderCollider>();
        c->radius = size.x * 0.5f;
        c->height = size.y;
    } else {
        part->addComponent<engine::BoxCollider>()->size = size;
    }
    part->setActive(true);
}

}  // namespace

CityDesc CityBlocks::desc() const {
    CityDesc s;
    // Zero or negative counts are planned as one block.
    s.columns = std::max(1, columns);
    s.rows = std::max(1, rows);
    s.pitch = pitch;
    s.roadWidth = roadWidth;
    s.outerBand = outerBand;
    // A negative seed wraps to a large unsigned number, which is still the same on each run.
    s.seed = static_cast<uint32_t>(seed);
    s.lots = lots;
    return s;
}

const CityPlan& CityBlocks::plan() {
    // Changes to the component's numbers after the first call have no effect on the plan.
    if (!planned_) {
        plan_ = planCity(desc());
        planned_ = true;
    }
    return plan_;
}

void CityBlocks::awake() {
    if (built_) return;
    built_ = true;
    const CityPlan& p = plan();
    engine::GameObject& self = gameObject();
    // Roofs are never road for the AI cars.
    if (!self.getComponent<engine::NavMeshObstacle>()) self.addComponent<engine::NavMeshObstacle>();
    addLampPosts(self, p.scenery.lamps);
    addBuildings(self, p.scenery.buildings);
    addTreeColliders(self, p.scenery.trees);
    if (!p.solids.empty()) {
        engine::GameObject* furniture = atOrigin(beginPart(self, "LotFurniture"));
        drawMesh(*furniture, solidsMesh(p.solids), material(Surface::Matte));
        furniture->setActive(true);
        // A solid's base is its foot, so the collider goes up by half the height: one 3 tall on
        // the ground is centred at 1.5.
        for (const Solid& s : p.solids)
            addCollider(*furniture, s.base + Vec3{0, s.size.y * 0.5f, 0}, s.size, s.yaw, s.round);
    }
    // Walls round the outer band keep the cars in the city.
    engine::GameObject* walls = atOrigin(beginPart(self, "Walls"));
    walls->setActive(true);
    const Area& b = p.bounds;
    const float y = kWallHeight * 0.5f, w = b.width(), d = b.depth();
    // Each wall is 1 thick and centred 0.5 outside the bounds, so its inner face lies on the edge
    // itself. The extra 2 in length carries it 1 past each end, which closes the corners.
    addCollider(*walls, {b.centre().x, y, b.z0 - 0.5f}, {w + 2, kWallHeight, 1}, 0, false);
    addCollider(*walls, {b.centre().x, y, b.z1 + 0.5f}, {w + 2, kWallHeight, 1}, 0, false);
    addCollider(*walls, {b.x0 - 0.5f, y, b.centre().z}, {1, kWallHeight, d + 2}, 0, false);
    addCollider(*walls, {b.x1 + 0.5f, y, b.centre().z}, {1, kWallHeight, d + 2}, 0, false);
    // A solid floor just under the streets: a car pressed through the thin road
    // surface in a crash is pushed back up instead of falling out of the world.
    addCollider(*walls, {b.centre().x, kFloorTop - kFloorDepth * 0.5f, b.centre().z}, {w, kFloorDepth, d}, 0, false);
}

PURSUIT_COMPONENT(CityBlocks) {
    t.field("columns", &CityBlocks::columns);
    t.field("rows", &CityBlocks::rows);
    t.field("pitch", &CityBlocks::pitch);
    t.field("roadWidth", &CityBlocks::roadWidth);
    t.field("outerBand", &CityBlocks::outerBand);
    t.field("seed", &CityBlocks::seed);
    t.field("lots", &CityBlocks::lots);
}

}  // namespace game::world
