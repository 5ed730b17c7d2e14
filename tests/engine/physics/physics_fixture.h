/*
 * SetUp restores normal gravity, which many tests switch off, and loads an empty scene for
 * ground() and body() to fill. steps() calls the physics world directly and runs no frame, so a
 * test that relies on frame-end work, such as a deferred destroy, must call rt.frame() itself.
 */
#pragma once
// Tiny scenes for the physics tests: a runtime, a ground box and helpers that
// make bodies and step the world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

// Records the physics messages its object receives.
class ContactSpy : public Component {
public:
    std::vector<Collision> enters;
    // Names are kept rather than pointers, so the lists can still be compared after an object is
    // gone.
    std::vector<std::string> triggerEnters, triggerExits;
    void onCollisionEnter(const Collision& c) override { enters.push_back(c); }
    void onTriggerEnter(GameObject& other) override { triggerEnters.push_back(other.name); }
    void onTriggerExit(GameObject& other) override { triggerExits.push_back(other.name); }
};

struct PhysicsScene : ::testing::Test {
    Runtime rt;

    void SetUp() override {
        physics::setGravity({0, -9.81f, 0});
        rt.loadSceneNow("physics", [](Scene&) {});
    }

    GameObject* ground(float top = 0, Vec3 size = {100, 1, 100}) {
        auto* g = GameObject::create("Ground");
        // The top face is placed at the given height: for top 0 and a thickness of 1 the centre
        // goes to -0.5.
        g->transform().setPosition({0, top - size.y / 2, 0});
        g->addComponent<BoxCollider>()->size = size;
        return g;
    }

    template <class Shape = BoxCollider>
    Rigidbody* body(const std::string& name, Vec3 at, float mass = 1) {
        auto* go = GameObject::create(name);
        go->transform().setPosition(at);
        go->addComponent<Shape>();
        auto* rb = go->addComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }

    void steps(int n) {
        // A step is 0.02 s, so 50 of them make one simulated second.
        for (int i = 0; i < n; ++i) PhysicsWorld::get().fixedStep(0.02f);
    }
};

}  // namespace physics_test
