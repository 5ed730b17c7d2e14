#pragma once
// Small scenes for the navigation tests: a ground slab with walls on it.

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"

namespace navtest {

using engine::Vec3;

// A static box collider of the given size, centred at `center`.
inline engine::GameObject* box(const char* name, Vec3 center, Vec3 size, engine::GameObject* parent = nullptr) {
    auto* go = parent ? engine::GameObject::create(name, parent) : engine::GameObject::create(name);
    go->transform().setPosition(center);
    go->addComponent<engine::BoxCollider>()->size = size;
    return go;
}

// A 40 x 40 ground whose top is at y = 0.
inline engine::GameObject* ground(float half = 20.0f) { return box("Ground", {0, -0.5f, 0}, {half * 2, 1, half * 2}); }

inline engine::NavMeshAgent* agentAt(Vec3 p, float speed = 5.0f) {
    auto* go = engine::GameObject::create("Agent");
    go->transform().setPosition(p);
    auto* a = go->addComponent<engine::NavMeshAgent>();
    a->speed = speed;
    a->radius = 1.0f;
    return a;
}

// Runs frames of 1/60 s until `done` holds or `seconds` have passed; returns the time taken.
template <class F>
float runUntil(engine::Runtime& rt, float seconds, F done) {
    float t = 0;
    while (t < seconds && !done()) {
        rt.frame(1.0f / 60);
        t += 1.0f / 60;
    }
    return t;
}

inline void run(engine::Runtime& rt, float seconds) {
    runUntil(rt, seconds, [] { return false; });
}

}  // namespace navtest
