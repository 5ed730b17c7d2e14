/*
 * Does its work in the ordinary update, handing its transform and collider to
 * followWheelCollider(); with no collider set, nothing happens.
 */
#include "game/ai/AIWheelScript2.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/vehicle/wheel_collider.h"
#include "game/ai/wheel_follow.h"

namespace game {

void AIWheelScript2::update() {
    if (const engine::WheelCollider* collider = mywheelCollider.get())
        ai::followWheelCollider(transform(), *collider, engine::Time::deltaTime());
}

PURSUIT_COMPONENT(AIWheelScript2) { t.field("mywheelCollider", &AIWheelScript2::mywheelCollider); }

}  // namespace game
