#pragma once
// A wheel of a car: where it sits (its object's pose), its size and its
// suspension. The car controller simulates it and fills the readings.

#include "engine/core/object.h"

namespace engine {

class WheelCollider : public Component {
public:
    float radius = 0.35f;
    float suspensionDistance = 0.2f;  // travel in metres
    float suspensionSpring = 35000.0f;
    float suspensionDamper = 4500.0f;
    bool steered = false;
    bool powered = false;
    bool handbraked = false;
    // The visible wheel the controller spins and steers (may be empty).
    ObjectRef wheelModel;

    // Readings, refreshed every physics step.
    float rpm() const { return rpm_; }
    float steerAngle() const { return steerAngle_; }  // degrees
    bool isGrounded() const { return grounded_; }
    float compression() const { return compression_; }  // 0 extended .. 1 compressed
    // Sliding speeds at the contact (m/s): sideways, and of the tyre's surface
    // against the ground along the wheel (spin or lock).
    float sidewaysSlip() const { return sidewaysSlip_; }
    float forwardSlip() const { return forwardSlip_; }
    float slipAngle() const { return slipAngle_; }  // degrees between the wheel and its motion
    Vec3 contactPoint() const { return contact_; }
    // Pose of the wheel's centre on its suspension.
    void getWorldPose(Vec3& position, Quat& rotation) const;

    // --- written by the car controller ----------------------------------------
    float rpm_ = 0, steerAngle_ = 0, compression_ = 0, sidewaysSlip_ = 0, forwardSlip_ = 0, slipAngle_ = 0;
    float spin_ = 0;             // rolling angle (degrees)
    float lastCompression_ = 0;  // metres, for the damper
    Vec3 contact_{};
    bool grounded_ = false;
    Vec3 posePosition_{};
    Quat poseRotation_{};
    bool hasPose_ = false;
};

}  // namespace engine
