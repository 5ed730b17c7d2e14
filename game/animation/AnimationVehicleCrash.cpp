/*
 * Steers a vehicle through Target1 and on to Target2 until the delayed Stop. update picks the
 * heading from passedTarget1_, which stays set once the first point is reached. Collisions are
 * handled apart from the driving, so a hit after Stop still gives sparks and sound.
 */
#include "game/animation/AnimationVehicleCrash.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "game/ai/contact_tag.h"
#include "game/animation/target_mover.h"
#include "game/vehicle/impact_feedback.h"

namespace game {
namespace {

constexpr float kDriveTime = 5.4f;

}  // namespace

void AnimationVehicleCrash::start() {
    anim = gameObject().getComponent<engine::TweenAnimation>();
    counter = 1;
    if (!_me) _me = &gameObject();
    // The time runs from here whether or not the second target has been reached.
    invoke("Stop", kDriveTime);
}

void AnimationVehicleCrash::update() {
    if (counter != 1) return;
    const engine::GameObject* first = Target1.get();
    // Tested before this frame's move, so an arrival is noticed on the following frame. The flag
    // is never cleared, so leaving the point does not turn the vehicle back.
    if (first && !passedTarget1_ && engine::approxEqual(transform().position(), first->transform().position()))
        passedTarget1_ = true;
    // Through the first point and on to the second, rather than stopping dead.
    const engine::GameObject* heading = passedTarget1_ ? Target2.get() : first;
    // While Target1 is missing and not yet passed there is no heading, even if Target2 is set.
    if (heading) mover::driveToward(transform(), _me.get(), heading->transform().position(), speed);
}

void AnimationVehicleCrash::onCollisionEnter(const engine::Collision& collision) {
    if (ai::bodyTag(collision) != "EnemyCar") return;
    impact::spark(Metal_effect, collision);
    impact::clank(gameObject(), MetalSound);
}

void AnimationVehicleCrash::Stop() { counter = 2; }

PURSUIT_COMPONENT(AnimationVehicleCrash) {
    t.field("Target1", &AnimationVehicleCrash::Target1);
    t.field("Target2", &AnimationVehicleCrash::Target2);
    t.field("speed", &AnimationVehicleCrash::speed);
    t.field("counter", &AnimationVehicleCrash::counter);
    t.field("_me", &AnimationVehicleCrash::_me);
    t.field("anim", &AnimationVehicleCrash::anim);
    t.field("Metal_effect", &AnimationVehicleCrash::Metal_effect);
    t.field("MetalSound", &AnimationVehicleCrash::MetalSound);
    t.method("Stop", &AnimationVehicleCrash::Stop);
}

}  // namespace game
