#pragma once
// Looks at a loaded world the world tests share: what an object hangs under,
// what ground lies under a point, whether a point is on the navigation mesh.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics.h"
#include "game/world/road_layout.h"

namespace world_test {

inline bool below(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = &go->transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// What is under a point: the object hit by a short ray straight down.
inline const engine::GameObject* groundUnder(engine::Vec3 p, float* depth) {
    engine::RaycastHit hit;
    if (!engine::physics::raycast(p, engine::Vec3::down(), 1.0f, &hit)) return nullptr;
    *depth = hit.distance;
    return hit.gameObject;
}

inline bool onNavMesh(engine::Vec3 p) {
    engine::Vec3 on;
    auto* nav = engine::NavigationSystem::current();
    return nav && nav->nearestPoint(p, {2.5f, 3, 2.5f}, &on) && game::world::levelDistance(on, p) < 1.5f;
}

}  // namespace world_test
