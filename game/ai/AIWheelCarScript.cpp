/*
 * Passes the wheel's transform, its collider and the frame time to followWheelCollider() in the
 * late update; without a collider the wheel is left alone.
 */
#include "game/ai/AIWheelCarScript.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/vehicle/wheel_collider.h"
#include "game/ai/wheel_follow.h"

namespace game {

void AIWheelCarScript::lateUpdate() {
    if (const engine::WheelCollider* collider = mywheelCollider.get())
        ai::followWheelCollider(transform(), *collider, engine::Time::deltaTime());
}

PURSUIT_COMPONENT(AIWheelCarScript) { t.field("mywheelCollider", &AIWheelCarScript::mywheelCollider); }

}  // namespace game
