#pragma once
// A small gameplay scene for the player car's tests: the HUD paths the car
// looks up, a level controller, a nitro controller, the car itself and a few
// helpers to hit it with hand-built contacts inside a physics step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/collision.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/GameManagerzz.h"
#include "game/level/NOSControllerzz.h"
#include "game/state/keys.h"
#include "game/vehicle/PlayerCarCollision.h"
#include "game/vehicle/PlayerResetScriptt.h"

namespace game::test {

constexpr float kStep = 0.02f;  // one frame of exactly one physics step

// Runs test code at fixed moments of a frame: the first physics step (where
// real contacts arrive) and the late update (after the step, before the end
// of frame removes anything).
class Probe : public engine::Component {
public:
    std::function<void()> onFixed;
    std::function<void()> onLate;
    void fixedUpdate() override {
        if (auto f = std::exchange(onFixed, nullptr)) f();
    }
    void lateUpdate() override {
        if (auto f = std::exchange(onLate, nullptr)) f();
    }
};

// A car controller whose body can be dented from a test.
class DentableCar : public engine::CarController {
public:
    void dent(float depth) { damage_ = depth; }
};

inline engine::AssetRef<engine::AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->path = name;
    return c;
}

inline engine::Text* addText(const char* name, engine::GameObject* parent) {
    return engine::GameObject::create(name, parent)->addComponent<engine::Text>();
}

inline engine::Collision contactWith(engine::GameObject* other, engine::Vec3 point = {0, 0, 1},
                                     engine::Vec3 normal = {0, 0, -1}) {
    engine::Collision c;
    c.gameObject = other;
    c.rigidbody = other->getComponent<engine::Rigidbody>();
    c.contacts.push_back({point, normal, 0});
    return c;
}

inline int countNamed(const std::string& name) {
    int n = 0;
    engine::forEachObject(
        [&](engine::GameObject& go) {
            if (go.name == name && !go.isDestroying()) ++n;
            return true;
        },
        true);
    return n;
}

struct CarFixture {
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;

    engine::GameObject* car = nullptr;
    PlayerResetScriptt* script = nullptr;
    engine::Rigidbody* body = nullptr;
    DentableCar* controller = nullptr;
    engine::AudioSource* audio = nullptr;
    Probe* probe = nullptr;
    GameManagerzz* gm = nullptr;
    NOSControllerzz* nos = nullptr;
    engine::Text *earned = nullptr, *deducted = nullptr, *scoreShow = nullptr, *objective = nullptr;
    engine::Button *resetBtn = nullptr, *deformBtn = nullptr;
    engine::GameObject* spark = nullptr;
    engine::AssetRef<engine::AudioClip> metal = clip("metal"), pole = clip("metal-pole");
    // A box for the car's body when a test wants real contacts (none by default).
    engine::Vec3 carBox{};
    // The nitro controller runs its own steps, with a full gauge.
    bool liveNitro = false;
    engine::Image* gauge = nullptr;

    // Saved choices in force when the scene is built.
    CarFixture(int mode, int desLevel = 1) {
        engine::Prefs::setInt(keys::ModeDB, mode);
        engine::Prefs::setInt(keys::DesLevelSelDB, desLevel);
        engine::Prefs::setString(keys::Sound_Status, "True");
    }

    // Builds the scene; `extra` adds objects of the test (reset points, props).
    void load(const std::function<void(engine::Scene&)>& extra = {}) {
        rt.loadSceneNow("fixture", [&](engine::Scene& scene) {
            auto* canvas = engine::GameObject::create("GamePlayCanvas");
            earned = addText("ScoreEarnedText", canvas);
            deducted = addText("ScoreDeductedText", canvas);
            auto* btns = engine::GameObject::create("GamePlayBtns", canvas);
            resetBtn = engine::GameObject::create("CarResetBtn", btns)->addComponent<engine::Button>();
            deformBtn = engine::GameObject::create("CarDeformBtn", btns)->addComponent<engine::Button>();
            scoreShow = addText("ScoreShow", engine::GameObject::create("Score", btns));
            auto* objectives = engine::GameObject::create("Objectives", btns);
            objective = addText("ObjectiveText", engine::GameObject::create("TxtObjj", objectives));

            // The controllers are found by type; their own steps stay out of these tests.
            gm = engine::GameObject::create("GameManager")->addComponent<GameManagerzz>();
            gm->setEnabled(false);
            nos = engine::GameObject::create("NOSController")->addComponent<NOSControllerzz>();
            if (liveNitro) {
                gauge = engine::GameObject::create("NosGauge", canvas)->addComponent<engine::Image>();
                gauge->setFillAmount(1);
                nos->NosImage = gauge;
            } else {
                nos->setEnabled(false);
            }

            // The level's own objects exist before the car is placed, as in the game.
            if (extra) extra(scene);

            spark = engine::GameObject::create("Spark");
            spark->transform().setPosition({0, -50, 0});

            car = engine::GameObject::create("PlayerCar");
            car->setTag("Player");
            body = car->addComponent<engine::Rigidbody>();
            body->setMass(1200);
            body->setUseGravity(false);
            if (carBox.sqrMagnitude() > 0) car->addComponent<engine::BoxCollider>()->size = carBox;
            controller = car->addComponent<DentableCar>();
            audio = car->addComponent<engine::AudioSource>();
            audio->playOnAwake = false;
            script = car->addComponent<PlayerResetScriptt>();
            script->SparkEffect = spark;
            script->MetalSound = metal;
            script->MetalPoleSound = pole;
            auto* scrape = car->addComponent<PlayerCarCollision>();
            scrape->SparkEffect = spark;
            scrape->MetalSound = metal;
            probe = car->addComponent<Probe>();
        });
    }

    // Runs frames of one physics step each for `seconds` of game time.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) rt.frame(kStep);
    }

    // Past the first 0.2 s after enabling: scoring armed, pop-ups hidden.
    void arm() { run(0.3f); }

    // A prop of `tag` with a body, in front of the car.
    engine::GameObject* prop(const std::string& tag, engine::Vec3 at = {0, 0, 5}) {
        auto* p = engine::GameObject::create(tag);
        p->setTag(tag);
        p->transform().setPosition(at);
        auto* rb = p->addComponent<engine::Rigidbody>();
        rb->setMass(10);
        rb->setUseGravity(false);
        return p;
    }

    // The car hits `other` at `kmh` in the next physics step; returns the hit
    // body's velocity just after that step.
    engine::Vec3 hit(engine::GameObject* other, float kmh) {
        engine::Vec3 after{};
        engine::Ref<engine::GameObject> target(other);
        probe->onFixed = [this, target, kmh] {
            controller->setSpeed(kmh);
            if (engine::GameObject* o = target.get()) car->sendCollisionEnter(contactWith(o));
        };
        probe->onLate = [&after, target] {
            if (engine::GameObject* o = target.get())
                if (auto* rb = o->getComponent<engine::Rigidbody>()) after = rb->velocity();
        };
        rt.frame(kStep);
        return after;
    }

    int key(const char* k) const { return engine::Prefs::getInt(k); }
};

}  // namespace game::test
