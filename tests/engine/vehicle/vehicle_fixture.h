/*
 * Gives each vehicle test its own runtime with a ground slab, plus helpers that build a car and
 * step time at 60 frames a second. Tests call makeCar() first, then run() or drive(), which act
 * through the shared car pointer. Input, screen controls and vehicle settings live outside the
 * fixture, so they are reset around each test.
 */
#pragma once
// A small test track built in code: flat ground, a straight, a 90° curve and
// a second straight, with one car on it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/wheel_collider.h"

namespace vehicle_test {

using namespace engine;

// Track: north 150 m from the origin, a right-hand curve of radius 40 m, then east.
inline Vec3 trackPoint(float along) {
    constexpr float kStraight = 150, kRadius = 40;
    const float arc = kPi / 2 * kRadius;
    if (along <= kStraight) return {0, 0, along};
    if (along <= kStraight + arc) {
        // Arc length over radius gives the angle. Halfway round, a is 45 degrees and the point is
        // about (11.7, 0, 178.3).
        float a = (along - kStraight) / kRadius;
        return {kRadius - kRadius * std::cos(a), 0, kStraight + kRadius * std::sin(a)};
    }
    return {kRadius + (along - kStraight - arc), 0, kStraight + kRadius};
}
// Repeats the straight and radius from trackPoint(), so change them together.
constexpr float kTrackLength = 150 + kPi / 2 * 40 + 150;

struct VehicleScene : ::testing::Test {
    Runtime rt;
    CarController* car = nullptr;

    void SetUp() override {
        Input::reset();
        mobile_input::clear();
        physics::setGravity({0, -9.81f, 0});
        rt.addSubsystem<InputSubsystem>();
        rt.loadSceneNow("track", [](Scene&) {
            auto* ground = GameObject::create("Ground");
            // A 1 m thick slab centred at -0.5 has its top at y 0.
            ground->transform().setPosition({0, -0.5f, 0});
            ground->addComponent<BoxCollider>()->size = {3000, 1, 3000};
        });
    }
    void TearDown() override {
        Input::reset();
        mobile_input::clear();
        // Tests change these shared settings, so they are put back for the next one.
        vehicle_settings::setHandlingPreset(HandlingPreset::SemiArcade);
        vehicle_settings::setControlType(MobileControlType::SteeringWheel);
    }

    CarController* makeCar(Vec3 at = {0, 0.05f, 0}, float heading = 0, const char* name = "Car") {
        auto* root = GameObject::create(name);
        root->setTag("Player");
        root->transform().setPositionAndRotation(at, Quat::euler(0, heading, 0));
        // Replaces the pointer only; an earlier car stays in the scene.
        car = vehicle::buildCar(*root);
        return car;
    }

    void run(float seconds) {
        // Rounds, because truncating could lose a frame: 1/30 s must give 2.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) rt.frame(1.0f / 60);
    }

    // Drives with code-set controls (no player input).
    void drive(float throttle, float brake, float steer, float handbrake, float seconds) {
        car->playerInput = false;
        // Steer comes first here, unlike in the parameter list.
        car->controls = {steer, throttle, brake, handbrake, false};
        run(seconds);
    }

    float kmh() const { return car->speed(); }
    // 0.7 allows a lean of about 45 degrees.
    bool upright() const { return car->transform().up().y > 0.7f; }
};

}  // namespace vehicle_test
