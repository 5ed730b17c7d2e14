/*
 * Drives toward Target1 each frame from start until the delayed Stop sets counter to 2.
 */
#include "game/animation/AnimationVehicleMove.h"

#include "engine/core/registry.h"
#include "game/animation/target_mover.h"

namespace game {
namespace {

constexpr float kDriveTime = 4.5f;

}  // namespace

void AnimationVehicleMove::start() {
    anim = gameObject().getComponent<engine::TweenAnimation>();
    counter = 1;
    if (!_me) _me = &gameObject();
    // The clock starts here, not at the first move, so time spent without a target counts against
    // the 4.5 s.
    invoke("Stop", kDriveTime);
}

void AnimationVehicleMove::update() {
    const engine::GameObject* target = Target1.get();
    // The target's position is read again each frame, so a target that moves is chased.
    if (counter == 1 && target) mover::driveToward(transform(), _me.get(), target->transform().position(), speed);
}

void AnimationVehicleMove::Stop() { counter = 2; }

PURSUIT_COMPONENT(AnimationVehicleMove) {
    t.field("Target1", &AnimationVehicleMove::Target1);
    t.field("speed", &AnimationVehicleMove::speed);
    t.field("counter", &AnimationVehicleMove::counter);
    t.field("_me", &AnimationVehicleMove::_me);
    t.field("anim", &AnimationVehicleMove::anim);
    t.method("Stop", &AnimationVehicleMove::Stop);
}

}  // namespace game
