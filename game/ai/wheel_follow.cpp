/*
 * Turns one wheel by its collider's readings, then casts a ray down the suspension to find its
 * height.
 */
#include "game/ai/wheel_follow.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/wheel_collider.h"

namespace game::ai {

void followWheelCollider(engine::Transform& wheel, const engine::WheelCollider& collider, float dt) {
    // Rpm over 60 is turns a second: 120 rpm over 0.02 s turns 2 * 360 * 0.02 = 14.4 degrees.
    wheel.rotate(engine::Vec3::right(), collider.rpm() / 60.0f * 360.0f * dt);
    const engine::Vec3 e = wheel.localEulerAngles();
    wheel.setLocalEulerAngles({e.x, collider.steerAngle() - e.z, e.z});

    const engine::Transform& t = collider.transform();
    const engine::Vec3 from = t.position();
    const engine::Vec3 up = t.up();
    engine::RaycastHit hit;
    // The ray is the travel plus one radius long, so it reaches the lowest point of the tyre.
    if (engine::physics::raycast(from, -up, collider.radius + collider.suspensionDistance, &hit))
        wheel.setPosition(hit.point + up * collider.radius);
    else
        wheel.setPosition(from - up * collider.suspensionDistance);
}

}  // namespace game::ai
