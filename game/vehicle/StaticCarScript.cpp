/*
 * Turns a knock from the player into a short life story for a standing car: kick, spin, removal.
 * The collision handler reads the game mode, then either removes the target marker or launches the
 * body and raises the in-air flag. While that flag is up the physics step turns the car, and two
 * chained delayed calls lower the flag and then destroy the object, about 7 s after the hit.
 */
#include "game/vehicle/StaticCarScript.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"
#include "game/vehicle/impact_feedback.h"

namespace game {
namespace {
constexpr int kModeDestruction = 3;
constexpr float kJump = 10.0f;          // velocity change along its own up axis
constexpr float kSpinDegrees = 400.0f;  // per second, about its own x axis
constexpr float kSpinTime = 2.0f;
constexpr float kRemoveAfterSpin = 5.0f;
}  // namespace

void StaticCarScript::awake() {
    CarRig = gameObject().getComponent<engine::Rigidbody>();
    CarObjj = &gameObject();
}

// The mode is read afresh at each hit. In destruction mode the handler returns before the flag is
// raised, so no spin or removal follows.
void StaticCarScript::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.other();
    if (!other || !other->compareTag("Player")) return;
    if (engine::Prefs::getInt(keys::ModeDB) == kModeDestruction) {
        if (engine::GameObject* marker = CircleObjj.get()) engine::destroy(marker);
        return;
    }
    // Without a body the kick is skipped, but the spin, the effects and the removal still happen.
    if (engine::Rigidbody* body = CarRig.get())
        body->addForce(transform().up() * kJump, engine::ForceMode::VelocityChange);
    InAirShortBool = true;
    impact::spark(SparkEffect, collision);
    impact::clank(gameObject(), MetalSound);
}

void StaticCarScript::fixedUpdate() {
    if (!InAirShortBool) return;
    // 400 degrees per second for 2 s makes 800 degrees, a little over two full turns.
    transform().rotate(engine::Vec3::right(), kSpinDegrees * engine::Time::deltaTime());
    // One call per step of the spin; the first to arrive ends it.
    invoke("DelayInAirShortBoolFalses", kSpinTime);
}

void StaticCarScript::DelayInAirShortBoolFalses() {
    invoke("DelayFalsss", kRemoveAfterSpin);
    InAirShortBool = false;
}

void StaticCarScript::DelayFalsss() { engine::destroy(&gameObject()); }

PURSUIT_COMPONENT(StaticCarScript) {
    t.field("SparkEffect", &StaticCarScript::SparkEffect);
    t.field("MetalSound", &StaticCarScript::MetalSound);
    t.field("InAirShortBool", &StaticCarScript::InAirShortBool);
    t.field("CarRig", &StaticCarScript::CarRig);
    t.field("CarObjj", &StaticCarScript::CarObjj);
    t.field("CircleObjj", &StaticCarScript::CircleObjj);
    t.method("DelayInAirShortBoolFalses", &StaticCarScript::DelayInAirShortBoolFalses);
    t.method("DelayFalsss", &StaticCarScript::DelayFalsss);
}

}  // namespace game
