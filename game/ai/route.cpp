/*
 * Builds routes from the scene tree and turns an index into an agent destination. Callers own the
 * index and the destination copy, and pass both in on each step.
 */
#include "game/ai/route.h"

#include "engine/navigation/nav_mesh_agent.h"

namespace game::ai {
namespace {

// A point closer than this counts as the one the car already heads for.
constexpr float kSameSpot = 1.0f;

void addActiveBelow(const engine::Transform& t, Route& out) {
    for (engine::Transform* child : t.children()) {
        // Skips the whole branch below an inactive child.
        if (!child->gameObject().activeInHierarchy()) continue;
        out.emplace_back(child);
        // Depth first: a child comes before its own children, and those before its next sibling.
        addActiveBelow(*child, out);
    }
}

}  // namespace

Route childrenOf(const engine::GameObject* parent) {
    Route out;
    if (!parent) return out;
    // Takes direct children only, inactive ones included.
    for (engine::Transform* child : parent->transform().children()) out.emplace_back(child);
    return out;
}

Route activeDescendantsOf(const engine::Transform* root) {
    Route out;
    if (root) addActiveBelow(*root, out);
    return out;
}

engine::Transform* routePoint(const Route& route, int i) {
    if (i < 0 || i >= pointCount(route)) return nullptr;
    return route[static_cast<size_t>(i)].get();
}

bool routeStep(const Route& route, int i, engine::Vec3& destination, engine::NavMeshAgent* agent) {
    const engine::Transform* point = routePoint(route, i);
    if (!point) return false;
    const engine::Vec3 p = point->position();
    // Avoids sending the agent the same goal on each step. A point that moves less than 1 unit is
    // not sent again.
    if (engine::distance(destination, p) > kSameSpot) {
        destination = p;
        if (agent) agent->setDestination(p);
    }
    return true;
}

void followAndWrap(const Route& route, int& i, engine::Vec3& destination, engine::NavMeshAgent* agent) {
    const int count = pointCount(route);
    if (i != count) routeStep(route, i, destination, agent);
    // With 4 points, i = 4 sends nothing in this call and becomes 0, so the first point is used on
    // the next.
    if (i >= count) i = 0;
}

}  // namespace game::ai
