/*
 * Turns flat arrays of road numbers into a laid-out network and its meshes. desc() unpacks the
 * arrays into world space, layout() lays the roads out once and keeps the result, and awake()
 * builds the meshes from that and style(). TrackScenery reads the same layout() and style() to
 * place things beside the roads. setDesc() has to come before awake(), which does not rebuild
 * meshes it has already made.
 */
#include "game/world/RoadNetwork.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

using engine::Vec3;

RoadNetworkDesc RoadNetwork::desc() const {
    RoadNetworkDesc s;
    const engine::Transform& t = transform();
    for (Vec3 n : nodes) s.nodes.push_back(t.transformPoint(n));
    // Runs on through `points` across all the roads: counts {3, 2} give the first road points 0 to
    // 2 and the second points 3 and 4.
    size_t next = 0;
    for (size_t r = 0; r < pointCounts.size(); ++r) {
        RoadDesc road;
        // The per-road arrays may be shorter than pointCounts: a missing end becomes -1 and a
        // missing width 10.
        road.from = r < fromNodes.size() ? fromNodes[r] : -1;
        road.to = r < toNodes.size() ? toNodes[r] : -1;
        road.width = r < widths.size() ? widths[r] : 10.0f;
        // A negative count has to become 0 before the cast, or it would turn into a huge number
        // and take all the points that are left.
        const size_t count = static_cast<size_t>(std::max(0, pointCounts[r]));
        for (size_t k = 0; k < count && next < points.size(); ++k)
            road.points.push_back(t.transformPoint(points[next++]));
        s.roads.push_back(std::move(road));
    }
    return s;
}

void RoadNetwork::setDesc(const RoadNetworkDesc& s) {
    // Positions are stored as given, while desc() applies the object's transform when it reads
    // them back.
    nodes = s.nodes;
    points.clear();
    pointCounts.clear();
    fromNodes.clear();
    toNodes.clear();
    widths.clear();
    for (const RoadDesc& r : s.roads) {
        points.insert(points.end(), r.points.begin(), r.points.end());
        pointCounts.push_back(static_cast<int>(r.points.size()));
        fromNodes.push_back(r.from);
        toNodes.push_back(r.to);
        widths.push_back(r.width);
    }
    // The next layout() call works the roads out afresh.
    laidOut_ = false;
}

const RoadLayout& RoadNetwork::layout() const {
    // Only setDesc() clears the flag, so a field changed directly after the first call does not
    // reach the layout.
    if (!laidOut_) {
        layout_ = layOutRoads(desc());
        laidOut_ = true;
    }
    return layout_;
}

RoadStyle RoadNetwork::style() const {
    RoadStyle st;
    st.surface = static_cast<RoadSurface>(std::clamp(surface, 0, 2));
    st.sideWidth = sideWidth;
    st.kerbHeight = kerbHeight;
    st.centreLine = centreLine;
    st.crossings = crossings;
    st.ground = groundColor;
    // One colour field serves both kinds of road: it replaces the dirt colour on a dirt road and
    // the asphalt colour on the others.
    if (surfaceColor.a > 0) (st.surface == RoadSurface::Dirt ? st.dirt : st.asphalt) = surfaceColor;
    return st;
}

void RoadNetwork::awake() {
    if (built_) return;
    built_ = true;
    // The meshes are in world space: the parts sit at the world origin.
    RoadMeshes meshes = buildRoadMeshes(layout(), style());
    // desc() has already applied this object's transform to the points, so a part that also
    // followed it would be moved twice.
    auto place = [](engine::GameObject& go) {
        go.transform().setPositionAndRotation({}, engine::Quat::identity());
        go.transform().setLocalScale(Vec3::one());
    };
    engine::GameObject* drawn = beginPart(gameObject(), "RoadPieces");
    place(*drawn);
    int k = 0;
    for (auto& mesh : meshes.visual) {
        engine::GameObject* piece = beginPart(*drawn, "Piece" + std::to_string(k++));
        drawMesh(*piece, mesh, material(Surface::Matte), true, false);
        piece->setActive(true);
    }
    drawn->setActive(true);
    // Surface and edges are separate parts because they carry opposite navigation markers: one is
    // ground to drive on, the other an obstacle.
    engine::GameObject* surfacePart = beginPart(gameObject(), "RoadSurface");
    place(*surfacePart);
    collideMesh(*surfacePart, meshes.surface);
    surfacePart->addComponent<engine::NavMeshSurface>();
    surfacePart->setActive(true);
    engine::GameObject* edges = beginPart(gameObject(), "RoadEdges");
    place(*edges);
    collideMesh(*edges, meshes.edges);
    edges->addComponent<engine::NavMeshObstacle>();
    edges->setActive(true);
}

PURSUIT_COMPONENT(RoadNetwork) {
    t.field("nodes", &RoadNetwork::nodes);
    t.field("points", &RoadNetwork::points);
    t.field("pointCounts", &RoadNetwork::pointCounts);
    t.field("fromNodes", &RoadNetwork::fromNodes);
    t.field("toNodes", &RoadNetwork::toNodes);
    t.field("widths", &RoadNetwork::widths);
    t.field("surface", &RoadNetwork::surface);
    t.field("sideWidth", &RoadNetwork::sideWidth);
    t.field("kerbHeight", &RoadNetwork::kerbHeight);
    t.field("centreLine", &RoadNetwork::centreLine);
    t.field("crossings", &RoadNetwork::crossings);
    t.field("groundColor", &RoadNetwork::groundColor);
    t.field("surfaceColor", &RoadNetwork::surfaceColor);
}

}  // namespace game::world
