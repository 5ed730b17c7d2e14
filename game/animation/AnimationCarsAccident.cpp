/*
 * Drives a car at its target while counter is 1 and spins it while CrashCounter is 1. The two
 * states are independent, so a car can do both in one frame. start sets only the first going, and
 * a delayed call ends each.
 */
#include "game/animation/AnimationCarsAccident.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/animation/target_mover.h"

namespace game {
namespace {

constexpr float kDriveTime = 4.5f;
constexpr float kSpinDegreesPerSecond = 200.0f;
constexpr float kSpinTime = 3.0f;

}  // namespace

void AnimationCarsAccident::start() {
    anim = gameObject().getComponent<engine::TweenAnimation>();
    counter = 1;
    // An object already assigned to _me is kept; otherwise the car stands in for itself.
    if (!_me) _me = &gameObject();
    // The string has to match the name registered below for Stop.
    invoke("Stop", kDriveTime);
}

void AnimationCarsAccident::update() {
    const engine::GameObject* target = Target1.get();
    if (counter == 1 && target) mover::driveToward(transform(), _me.get(), target->transform().position(), speed);
    if (CrashCounter == 1) {
        // Scaled by frame time: a 0.02 s frame turns 4 degrees, and a 3 s spin about 600.
        transform().rotate(engine::Vec3::up(), kSpinDegreesPerSecond * engine::Time::deltaTime(), engine::Space::Self);
        // Every spinning frame asks again; the first call to come due ends the spin.
        invoke("cRASHStop", kSpinTime);
    }
}

void AnimationCarsAccident::Stop() { counter = 2; }
void AnimationCarsAccident::cRASHStop() { CrashCounter = 2; }

PURSUIT_COMPONENT(AnimationCarsAccident) {
    t.field("Target1", &AnimationCarsAccident::Target1);
    t.field("speed", &AnimationCarsAccident::speed);
    t.field("counter", &AnimationCarsAccident::counter);
    t.field("_me", &AnimationCarsAccident::_me);
    t.field("anim", &AnimationCarsAccident::anim);
    t.field("CrashCounter", &AnimationCarsAccident::CrashCounter);
    t.method("Stop", &AnimationCarsAccident::Stop);
    t.method("cRASHStop", &AnimationCarsAccident::cRASHStop);
}

}  // namespace game
