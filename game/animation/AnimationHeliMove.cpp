/*
 * Moves the object toward Target1 every frame while counter is 1. start schedules no end, so the
 * flight lasts until Stop is called or counter is changed from outside.
 */
#include "game/animation/AnimationHeliMove.h"

#include "engine/core/registry.h"
#include "game/animation/target_mover.h"

namespace game {

void AnimationHeliMove::start() {
    anim = gameObject().getComponent<engine::TweenAnimation>();
    counter = 1;
    if (!_me) _me = &gameObject();
}

void AnimationHeliMove::update() {
    const engine::GameObject* target = Target1.get();
    // The position is read afresh each frame, so a moving target is followed; without a target the
    // object waits.
    if (counter == 1 && target) mover::driveToward(transform(), _me.get(), target->transform().position(), speed);
}

void AnimationHeliMove::Stop() { counter = 2; }

PURSUIT_COMPONENT(AnimationHeliMove) {
    t.field("Target1", &AnimationHeliMove::Target1);
    t.field("speed", &AnimationHeliMove::speed);
    t.field("counter", &AnimationHeliMove::counter);
    t.field("_me", &AnimationHeliMove::_me);
    t.field("anim", &AnimationHeliMove::anim);
    t.method("Stop", &AnimationHeliMove::Stop);
}

}  // namespace game
