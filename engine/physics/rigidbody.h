#pragma once
// A simulated body. It moves its object's transform after each physics step,
// and a transform moved by game code moves the body.

#include "engine/core/object.h"

namespace engine {

struct Collision;

enum class ForceMode {
    Force,           // mass-dependent, spread over one physics step
    Acceleration,    // mass-independent, spread over one physics step
    Impulse,         // mass-dependent, immediate
    VelocityChange,  // mass-independent, immediate
};

// Freeze bits, combinable.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);
    // Swept along its path each step rather than tested where it ends up: for
    // small, thin things that cars throw about (off by default).
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous);
    // Centre of mass in the object's own space. Unless set, it is the centre of
    // the body's colliders (weighted by volume).
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    bool hasCustomCenterOfMass() const { return customCenterOfMass_; }
    void resetCenterOfMass();

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    // The velocities as the simulation holds them now, without bringing bodies
    // that wait to join it in first (which the getters above do): reading
    // them, as a state hash does, changes nothing.
    struct Motion {
        Vec3 velocity, angularVelocity;
    };
    Motion motion() const;

    // Refused (one log line) when the vector is not finite. Forces on a
    // kinematic body are ignored. Force and Acceleration act over the next
    // physics step; Impulse and VelocityChange change the velocity at once.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void movePosition(Vec3 p);
    void moveRotation(Quat r);

    bool isSleeping() const;
    void sleep();
    void wakeUp();
    // Set once the body has fallen below the scene's kill height; the body is
    // then out of the simulation until its transform is moved back above it.
    bool fellOutOfWorld() const { return fellOut_; }

    // --- used by the physics world ---------------------------------------------
    void onEnable() override;
    void onDisable() override;
    struct Impl;
    Impl* impl() const { return impl_; }

    // Internal to the physics layer.
    bool fellOut_ = false;

private:
    friend class PhysicsWorld;
    void ensureBody() const;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = false;
    int constraints_ = kConstraintsNone;
    Vec3 centerOfMass_{};
    bool customCenterOfMass_ = false;
    // Kept while the body is not in the simulation (disabled or inactive).
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    bool sleeping_ = false;
    Impl* impl_ = nullptr;
};

// The other body of a contact, or null for static geometry.
Rigidbody* otherBody(const Collision& collision);

}  // namespace engine
