/*
 * Drives to Target1 and stops for good on arrival, so a target that moves off later is not
 * followed.
 */
#include "game/animation/Animatora.h"

#include "engine/core/registry.h"
#include "game/animation/target_mover.h"

namespace game {

void Animatora::start() {
    anim = gameObject().getComponent<engine::TweenAnimation>();
    counter = 1;
    if (!_me) _me = &gameObject();
}

void Animatora::update() {
    const engine::GameObject* target = Target1.get();
    // Without a target counter stays 1, and the drive goes on once there is one.
    if (counter != 1 || !target) return;
    mover::driveToward(transform(), _me.get(), target->transform().position(), speed);
    // Tested after the move, so the frame that arrives is the last to drive.
    if (engine::approxEqual(transform().position(), target->transform().position())) counter = 2;
}

PURSUIT_COMPONENT(Animatora) {
    t.field("Target1", &Animatora::Target1);
    t.field("speed", &Animatora::speed);
    t.field("counter", &Animatora::counter);
    t.field("_me", &Animatora::_me);
    t.field("anim", &Animatora::anim);
}

}  // namespace game
