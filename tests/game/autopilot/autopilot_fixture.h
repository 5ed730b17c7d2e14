/*
 * Gives each autopilot test a fresh world and the means to run it. SetUp clears the shared input
 * state and prepares gravity and navigation, load() stores the mode and level, builds the scene
 * and then creates the pilot, and run() advances the frames. car, scorer and pilot stay null until
 * load() has run, so a test calls it first. Preferences live in a scoped store, while input and
 * vehicle settings are global and are put back in TearDown.
 */
#pragma once
// A walled arena built in code with a real car on real physics, the HUD
// objects the player car looks up, and the autopilot driving it. Tests add
// what their mode needs (a criminal car, props, road points) and run time.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/autopilot/Autopilot.h"
#include "game/level/NOSControllerzz.h"
#include "game/state/keys.h"
#include "game/vehicle/PlayerResetScriptt.h"

namespace autopilot_test {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

inline GameObject* box(const char* name, Vec3 at, Vec3 size, const char* tag = nullptr) {
    auto* go = GameObject::create(name);
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->size = size;
    if (tag) go->setTag(tag);
    return go;
}

// A loose prop with a body, standing on the ground.
inline GameObject* prop(const char* tag, Vec3 at, Vec3 size = {0.8f, 1.0f, 0.8f}) {
    // `at` is the point on the ground, while a box is placed by its centre, so it is lifted by
    // half its height: 0.5 for the default size.
    GameObject* go = box(tag, at + Vec3{0, size.y / 2, 0}, size, tag);
    go->addComponent<engine::Rigidbody>()->setMass(30);
    return go;
}

struct Arena : ::testing::Test {
    // Declared before the runtime, so it is destroyed after it and the scene never outlives its
    // preferences.
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    engine::CarController* car = nullptr;
    game::PlayerResetScriptt* scorer = nullptr;
    game::Autopilot* pilot = nullptr;
    // Read by load(), so a change takes effect only if made before that call.
    float half = 100;  // the arena is 2 × half metres square

    void SetUp() override {
        engine::Input::reset();
        engine::mobile_input::clear();
        engine::physics::setGravity({0, -9.81f, 0});
        engine::navigation::install(rt);
    }
    void TearDown() override {
        engine::Input::reset();
        engine::mobile_input::clear();
        // SetUp does not touch these two settings, so a test that changed them would pass them on
        // to the next one without this reset.
        engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::SemiArcade);
        engine::vehicle_settings::setControlType(engine::MobileControlType::SteeringWheel);
    }

    // Builds the arena with the car at `start`; `extra` adds the mode's objects.
    void load(int mode, Vec3 start, float heading, const std::function<void()>& extra = {}, int level = 1) {
        // Mode and level are written before the scene is built, so its components can read them
        // from the start.
        engine::Prefs::setInt(game::keys::ModeDB, mode);
        engine::Prefs::setInt(game::keys::DesLevelSelDB, level);
        rt.loadSceneNow("arena", [&](engine::Scene&) {
            // One unit thick and centred at -0.5, so its top is at y = 0. With half = 100 it is
            // 240 across and reaches 20 past each wall.
            box("Ground", {0, -0.5f, 0}, {2 * half + 40, 1, 2 * half + 40});
            box("WallN", {0, 1.5f, half}, {2 * half, 3, 1});
            box("WallS", {0, 1.5f, -half}, {2 * half, 3, 1});
            box("WallE", {half, 1.5f, 0}, {1, 3, 2 * half});
            box("WallW", {-half, 1.5f, 0}, {1, 3, 2 * half});
            auto* canvas = GameObject::create("GamePlayCanvas");
            GameObject::create("ScoreEarnedText", canvas)->addComponent<engine::Text>();
            GameObject::create("ScoreDeductedText", canvas)->addComponent<engine::Text>();
            auto* btns = GameObject::create("GamePlayBtns", canvas);
            GameObject::create("CarResetBtn", btns)->addComponent<engine::Button>();
            // Runs before the car is built, so the mode's objects exist when the car is added, but
            // `car` and `scorer` are not set yet inside it.
            if (extra) extra();
            auto* root = GameObject::create("PlayerCar");
            root->setTag("Player");
            root->transform().setPositionAndRotation(start, engine::Quat::euler(0, heading, 0));
            car = engine::vehicle::buildCar(*root);
            scorer = root->addComponent<game::PlayerResetScriptt>();
        });
        pilot = game::Autopilot::create();
    }

    // Runs whole frames and drops any fraction. `until` is asked after each frame, so at least one
    // passes before an early return; the caller can't see which way it ended and must check the
    // condition again.
    void run(float seconds, const std::function<bool()>& until = {}) {
        int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            rt.frame(kFrame);
            if (until && until()) return;
        }
    }
};

}  // namespace autopilot_test
