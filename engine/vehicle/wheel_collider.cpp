/*
 * Answers where a wheel is and registers its setup and readings by name. The pose comes from what
 * the car controller last stored, or from the wheel's own object before that.
 */
#include "engine/vehicle/wheel_collider.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace engine {

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    // Without a stored pose the wheel hangs fully extended: 0.2 below its object, along its own up
    // axis, with the default travel.
    position = hasPose_ ? posePosition_ : transform().position() - transform().up() * suspensionDistance;
    rotation = hasPose_ ? poseRotation_ : transform().rotation();
}

PURSUIT_COMPONENT(WheelCollider) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.field("suspensionDamper", &WheelCollider::suspensionDamper);
    t.field("steered", &WheelCollider::steered);
    t.field("powered", &WheelCollider::powered);
    t.field("handbraked", &WheelCollider::handbraked);
    t.field("wheelModel", &WheelCollider::wheelModel);
    // Readings: the empty setters here and below drop any value written by name.
    t.property<float>(
        "rpm", [](const WheelCollider& w) { return w.rpm(); }, [](WheelCollider&, float) {});
    t.property<float>(
        "steerAngle", [](const WheelCollider& w) { return w.steerAngle(); }, [](WheelCollider&, float) {});
    t.property<bool>(
        "isGrounded", [](const WheelCollider& w) { return w.isGrounded(); }, [](WheelCollider&, bool) {});
}

}  // namespace engine
