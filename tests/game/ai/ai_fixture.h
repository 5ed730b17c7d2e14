#pragma once
// Small road scenes for the AI car tests: a ground slab with a navigation
// mesh, routes, trigger zones, AI cars on real agents and bodies, and a player
// car that rams them through real contacts.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "game/state/keys.h"

namespace ai_test {

using engine::GameObject;
using engine::Vec3;
namespace keys = game::keys;

inline constexpr float kStep = 0.02f;  // one frame of exactly one physics step
inline const Vec3 kCarBox{2, 1.4f, 4};
inline const Vec3 kCarBoxCenter{0, 0.7f, 0};
// Where the player waits between rams, out of everyone's way.
inline const Vec3 kPlayerPark{-30, 0.05f, -30};

// Counts the contacts of its object and runs test code in the next physics step.
class Spy : public engine::Component {
public:
    int contacts = 0;
    std::function<void()> onFixed;
    void onCollisionEnter(const engine::Collision&) override { ++contacts; }
    void fixedUpdate() override {
        if (auto f = std::exchange(onFixed, nullptr)) f();
    }
};

inline engine::AssetRef<engine::AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->path = name;
    return c;
}

// A contact as the physics layer hands it over, for the few cases that need
// an exact one (another AI car that no real body could be).
inline engine::Collision contactWith(GameObject* other, Vec3 point = {0, 0.5f, 0}, Vec3 normal = {0, 0, 1}) {
    engine::Collision c;
    c.gameObject = other;
    c.rigidbody = other->getComponent<engine::Rigidbody>();
    c.contacts.push_back({point, normal, 0});
    return c;
}

inline int countNamed(const std::string& name) {
    int n = 0;
    engine::forEachObject(
        [&](GameObject& go) {
            if (go.name == name && !go.isDestroying()) ++n;
            return true;
        },
        true);
    return n;
}

struct AiScene {
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    GameObject* player = nullptr;
    engine::Rigidbody* playerBody = nullptr;
    GameObject* spark = nullptr;
    engine::AssetRef<engine::AudioClip> metal = clip("metal");
    // Builds the player like the game's police cars: the tag and the body on
    // the car, its box on an untagged "Body" part.
    bool playerBoxOnPart = false;

    AiScene() {
        engine::navigation::install(rt);
        engine::physics::setGravity({0, -9.81f, 0});
        engine::platform::resetForTests();
        engine::Prefs::setString(keys::Sound_Status, "True");
        engine::Prefs::setString(keys::Vibration, "True");
    }

    // Builds the scene: the ground, the spark template, the player car, then
    // the test's own objects. Build index 2 is the road tracks' scene.
    void load(const std::function<void()>& build, int buildIndex = -1) {
        rt.loadSceneNow(
            "fixture",
            [&](engine::Scene&) {
                ground();
                spark = GameObject::create("Spark");
                spark->transform().setPosition({0, -50, 0});
                spark->setActive(false);
                player = GameObject::create("PlayerCar");
                player->setTag("Player");
                player->transform().setPosition(kPlayerPark);
                playerBody = player->addComponent<engine::Rigidbody>();
                playerBody->setMass(1500);
                playerBody->setUseGravity(false);
                GameObject* boxOwner = playerBoxOnPart ? GameObject::create("Body", player) : player;
                auto* box = boxOwner->addComponent<engine::BoxCollider>();
                box->size = kCarBox;
                box->center = kCarBoxCenter;
                build();
            },
            buildIndex);
    }

    static GameObject* ground(float half = 40) {
        auto* g = GameObject::create("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<engine::BoxCollider>()->size = {half * 2, 1, half * 2};
        return g;
    }

    // A parent whose children, in order, are the points.
    static GameObject* route(const char* name, std::initializer_list<Vec3> points) {
        auto* parent = GameObject::create(name);
        int k = 0;
        for (Vec3 p : points) {
            auto* point = GameObject::create("Point" + std::to_string(k++), parent);
            point->transform().setPosition(p);
        }
        return parent;
    }

    // An AI car: a body, a car-sized box, an agent at `speed` and its own audio.
    GameObject* aiCar(const char* name, const char* tag, Vec3 at, float speed = 10) {
        auto* car = GameObject::create(name);
        car->setTag(tag);
        car->transform().setPosition(at);
        auto* body = car->addComponent<engine::Rigidbody>();
        body->setMass(1200);
        auto* box = car->addComponent<engine::BoxCollider>();
        box->size = kCarBox;
        box->center = kCarBoxCenter;
        auto* agent = car->addComponent<engine::NavMeshAgent>();
        agent->speed = speed;
        agent->radius = 1;
        auto* audio = car->addComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        car->addComponent<Spy>();
        return car;
    }

    // A part of a car shown and hidden by its script (brake light, smoke).
    static GameObject* part(const char* name, GameObject* car, bool active = true) {
        auto* p = GameObject::create(name, car);
        p->setActive(active);
        return p;
    }

    static GameObject* zone(const char* tag, Vec3 at, Vec3 size = {6, 4, 2}) {
        auto* z = GameObject::create(std::string(tag) + "Zone");
        z->setTag(tag);
        z->transform().setPosition(at);
        auto* box = z->addComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return z;
    }

    static engine::Image* healthBar() {
        auto* go = GameObject::create("EnemyHealthbar");
        go->setTag("EnemyHealthbar");
        return go->addComponent<engine::Image>();
    }

    static engine::Scrollbar* meter() {
        auto* bar = GameObject::create("CatchMeter")->addComponent<engine::Scrollbar>();
        bar->setSize(0);
        return bar;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) rt.frame(kStep);
    }
    template <class F>
    bool runUntil(float seconds, F done) {
        for (float t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            rt.frame(kStep);
        }
        return done();
    }

    // The player's car (or whatever it is tagged as) drives into `target` from 4 units behind it (along `from`),
    // touches it once and is parked again. False when no contact came.
    bool ram(GameObject* target, Vec3 from = {0, 0, -1}) {
        Spy* spy = target->getComponent<Spy>();
        const int before = spy->contacts;
        const Vec3 dir = from.normalized();
        player->transform().setPosition(target->transform().position() + dir * 4.5f + Vec3{0, 0.05f, 0});
        player->transform().setRotation(engine::Quat::identity());
        playerBody->setVelocity(dir * -12.0f);
        playerBody->setAngularVelocity({});
        const bool hit = runUntil(1.0f, [&] { return spy->contacts > before; });
        park();
        return hit;
    }

    // Takes the player out of the way and lets the contact end.
    void park() {
        player->transform().setPosition(kPlayerPark);
        playerBody->setVelocity({});
        playerBody->setAngularVelocity({});
        rt.frame(kStep);
    }

    // Hands `target` a contact with `other` inside the next physics step.
    void touch(GameObject* target, GameObject* other) {
        engine::Ref<GameObject> t(target), o(other);
        target->getComponent<Spy>()->onFixed = [t, o] {
            if (t && o) t->sendCollisionEnter(contactWith(o.get()));
        };
        rt.frame(kStep);
    }
};

}  // namespace ai_test
