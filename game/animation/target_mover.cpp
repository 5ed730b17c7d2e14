/*
 * Moves one transform straight toward a point and turns a possibly different object to face it,
 * both scaled by frame time.
 */
#include "game/animation/target_mover.h"

#include "engine/core/time.h"

namespace game::mover {
namespace {

constexpr float kTurnRate = 9.0f;

}  // namespace

void driveToward(engine::Transform& self, engine::GameObject* me, engine::Vec3 target, float speed) {
    const float dt = engine::Time::deltaTime();
    self.setPosition(engine::moveTowards(self.position(), target, speed * dt));
    if (!me) return;
    engine::Transform& facing = me->transform();
    const engine::Vec3 toward = target - facing.position();
    if (toward.sqrMagnitude() > engine::kEpsilon) {
        const engine::Quat look = engine::Quat::lookRotation(toward);
        // At 60 frames a second this covers 0.15 of the remaining turn each frame, so the turn
        // slows as it lines up.
        facing.setRotation(engine::slerp(facing.rotation(), look, dt * kTurnRate));
    }
    facing.setEulerAngles({0, facing.eulerAngles().y, 0});
}

}  // namespace game::mover
