// The rigid body component over Bullet's btRigidBody.

#include "engine/physics/rigidbody.h"

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/world_impl.h"

namespace engine {
namespace {

// Keeps a body's settings in plain fields and passes them on to a btRigidBody while there is one.
// onEnable() queues an Impl, a flush of the world builds the Bullet body, and onDisable() saves
// the velocities and frees the Impl. Calls that depend on live state go through ensureBody()
// first, then test for a body again, because a disabled component has none. Without a body,
// velocities and the sleep flag are held in the component itself. Vectors that are not finite are
// refused through this helper before they reach Bullet, where a NaN would spread through the
// simulation.
bool refuseNonFinite(const Rigidbody& rb, Vec3 v, const char* what) {
    if (v.isFinite()) return false;
    log::warning(std::string("Rigidbody on '") + rb.gameObject().path() + "': refused a non-finite " + what);
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Normally onDisable has released the body; a runtime torn down mid-way may not have.
    delete impl_;
}

// Flushes only when an Impl is waiting for its body, so repeated calls cost little. It uses
// find(), so asking about a body never creates a world.
void Rigidbody::ensureBody() const {
    if (impl_ && !impl_->body)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().flush();
}

void Rigidbody::onEnable() {
    if (impl_) return;
    auto& world = PhysicsWorld::get().impl();
    impl_ = new Impl;
    impl_->rb = this;
    // syncMovedTransforms() falls back to this pose when the transform is not finite, and measures
    // a kinematic body's jump from it.
    impl_->lastPose = bt::pose(transform().position(), transform().rotation());
    world.bodies.push_back(impl_);
    world.dirtyBodies.push_back(impl_);
    // Colliders below now belong to this body.
    world.markSubtreeColliders(gameObject());
}

// Order matters: velocities are read while the body exists, and the world's lists and the
// colliders must let go of the Impl before it is deleted, as they hold plain pointers to it. With
// no world left, only the Impl is freed.
void Rigidbody::onDisable() {
    if (!impl_) return;
    PhysicsWorld* w = PhysicsWorld::find();
    if (w) {
        auto& world = w->impl();
        if (impl_->body) {
            velocity_ = bt::vec(impl_->body->getLinearVelocity());
            angularVelocity_ = bt::vec(impl_->body->getAngularVelocity());
        }
        world.removeBodyFromWorld(*impl_);
        std::erase(world.bodies, impl_);
        std::erase(world.dirtyBodies, impl_);
        for (Collider* c : impl_->solids)
            if (c->impl()) c->impl()->body = nullptr;
        for (Collider* c : impl_->triggers)
            if (c->impl()) c->impl()->body = nullptr;
        // The colliders outlive this body, so they are marked to find their new place: under
        // another body, or as static ones.
        world.markSubtreeColliders(gameObject());
        // Trigger objects riding on this body still name it; rebuild them.
        for (Collider* c : impl_->triggers)
            if (c->impl()) world.releaseColliderObject(*c->impl());
    }
    delete impl_;
    impl_ = nullptr;
}

void Rigidbody::setMass(float m) {
    if (!std::isfinite(m) || m <= 0) {
        log::warning("Rigidbody on '" + gameObject().path() + "': refused mass " + std::to_string(m));
        return;
    }
    // The floor keeps the divisions by mass in addForce() finite: 0.00001 is stored as 0.0001. A
    // refused mass leaves the old one in place.
    mass_ = std::max(m, 1e-4f);
    if (impl_ && impl_->body) PhysicsWorld::get().impl().applyBodySettings(*impl_);
}

// Unlike a bad mass, a negative or non-finite drag is not refused but becomes 0, without a log
// line.
void Rigidbody::setDrag(float d) {
    drag_ = std::isfinite(d) && d > 0 ? d : 0;
    if (impl_ && impl_->body) PhysicsWorld::get().impl().applyBodySettings(*impl_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::isfinite(d) && d > 0 ? d : 0;
    if (impl_ && impl_->body) PhysicsWorld::get().impl().applyBodySettings(*impl_);
}

void Rigidbody::setContinuous(bool c) {
    continuous_ = c;
    if (impl_ && impl_->body) PhysicsWorld::get().impl().applyBodySettings(*impl_);
}

void Rigidbody::setUseGravity(bool u) {
    useGravity_ = u;
    if (impl_ && impl_->body) {
        PhysicsWorld::get().impl().applyBodySettings(*impl_);
        // Bullet does not move a sleeping body, so without this a resting one would not react to
        // the change.
        impl_->body->activate();
    }
}

void Rigidbody::setKinematic(bool k) {
    if (kinematic_ == k) return;
    kinematic_ = k;
    if (!impl_ || !impl_->body) return;
    auto& world = PhysicsWorld::get().impl();
    // The collision groups change with the kind of body: put it in again.
    world.removeBodyFromWorld(*impl_);
    world.applyBodySettings(*impl_);
    if (!k) {
        // Handed back to the simulation from where its transform put it.
        btTransform pose = bt::pose(transform().position(), transform().rotation()) * impl_->comLocal;
        impl_->body->setWorldTransform(pose);
        impl_->body->setInterpolationWorldTransform(pose);
        // Starts from rest, so speed derived from being moved by code is not carried into the
        // simulation.
        impl_->body->setLinearVelocity(btVector3(0, 0, 0));
        impl_->body->setAngularVelocity(btVector3(0, 0, 0));
        impl_->body->activate(true);
    }
    world.addBodyToWorld(*impl_);
}

void Rigidbody::setConstraints(int c) {
    // Drops bits outside the six freeze flags: 131 (128 + 2 + 1) is stored as 2, which is
    // kFreezePositionX.
    constraints_ = c & kFreezeAll;
    if (impl_ && impl_->body) PhysicsWorld::get().impl().applyBodySettings(*impl_);
}

Vec3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // The automatic centre comes from the built colliders, so a waiting body is built first.
    // Without an Impl the answer is zero.
    ensureBody();
    return impl_ ? impl_->computedCenter : Vec3{};
}

void Rigidbody::setCenterOfMass(Vec3 c) {
    if (refuseNonFinite(*this, c, "centre of mass")) return;
    centerOfMass_ = c;
    customCenterOfMass_ = true;
    // The dirty flag keeps the body from being queued twice; the next flush works in the new
    // centre.
    if (impl_ && !impl_->dirty) {
        impl_->dirty = true;
        PhysicsWorld::get().impl().dirtyBodies.push_back(impl_);
    }
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    centerOfMass_ = {};
    if (impl_ && !impl_->dirty) {
        impl_->dirty = true;
        PhysicsWorld::get().impl().dirtyBodies.push_back(impl_);
    }
}

Vec3 Rigidbody::velocity() const {
    ensureBody();
    return impl_ && impl_->body ? bt::vec(impl_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (refuseNonFinite(*this, v, "velocity")) return;
    ensureBody();
    if (impl_ && impl_->body) {
        // A kinematic body's speed comes from how its transform moves, so a set velocity is
        // ignored.
        if (kinematic_) return;
        // setLinearVelocity() does not apply the per-axis factor itself: a factor of (1,0,1) turns
        // (3,4,5) into (3,0,5).
        impl_->body->setLinearVelocity(bt::vec(v) * impl_->body->getLinearFactor());
        impl_->body->activate(true);
    } else {
        velocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    ensureBody();
    return impl_ && impl_->body ? bt::vec(impl_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (refuseNonFinite(*this, w, "angular velocity")) return;
    ensureBody();
    if (impl_ && impl_->body) {
        if (kinematic_) return;
        impl_->body->setAngularVelocity(bt::vec(w) * impl_->body->getAngularFactor());
        impl_->body->activate(true);
    } else {
        angularVelocity_ = w;
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }

Rigidbody::Motion Rigidbody::motion() const {
    if (impl_ && impl_->body)
        return {bt::vec(impl_->body->getLinearVelocity()), bt::vec(impl_->body->getAngularVelocity())};
    return {velocity_, angularVelocity_};
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (refuseNonFinite(*this, f, "force")) return;
    ensureBody();
    if (kinematic_) return;
    if (!impl_ || !impl_->body) {
        // Not simulated: keep the velocity change for when it is.
        float dt = Runtime::exists() ? Time::fixedDeltaTime() : 0.02f;
        switch (mode) {
            case ForceMode::Force:
                velocity_ += f / mass_ * dt;
                break;
            case ForceMode::Acceleration:
                velocity_ += f * dt;
                break;
            case ForceMode::Impulse:
                velocity_ += f / mass_;
                break;
            case ForceMode::VelocityChange:
                velocity_ += f;
                break;
        }
        return;
    }
    btRigidBody& b = *impl_->body;
    btVector3 v = bt::vec(f);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first makes the result
            // independent of it.
            b.applyCentralForce(v * mass_);
            break;
        case ForceMode::Impulse:
            // Takes effect at once: an impulse of 10 on mass 5 adds 2 on each free axis it points
            // along.
            b.setLinearVelocity(b.getLinearVelocity() + v * b.getLinearFactor() / mass_);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + v * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
    if (refuseNonFinite(*this, f, "force")) return;
    // Turned from the object's axes to world axes; scale plays no part.
    addForce(transform().rotation() * f, mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (refuseNonFinite(*this, t, "torque")) return;
    ensureBody();
    // A torque without a body is dropped, whereas addForce() stores its velocity change.
    if (kinematic_ || !impl_ || !impl_->body) return;
    btRigidBody& b = *impl_->body;
    btVector3 v = bt::vec(t);
    float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(v);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(v);
            break;
        case ForceMode::Acceleration:
            // Added to the spin directly for one step, without the inertia: 10 rad/s² over 0.02 s
            // adds 0.2 rad/s.
            b.setAngularVelocity(b.getAngularVelocity() + v * b.getAngularFactor() * dt);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + v * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
    if (refuseNonFinite(*this, f, "force") || refuseNonFinite(*this, point, "force position")) return;
    ensureBody();
    if (kinematic_ || !impl_ || !impl_->body) {
        // With no body there is no lever arm, so only the push through the centre is kept. For a
        // kinematic body addForce() does nothing.
        addForce(f, mode);
        return;
    }
    btRigidBody& b = *impl_->body;
    // Bullet wants the offset from the centre of mass in world axes: point (1,2,0) and centre
    // (1,0.5,0) give (0,1.5,0).
    btVector3 rel = bt::vec(point) - b.getCenterOfMassPosition();
    btVector3 v = bt::vec(f);
    float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(v, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(v * mass_, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(v, rel);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels out for the straight motion; the spin still depends on the inertia.
            b.applyImpulse(v * mass_, rel);
            break;
    }
    (void)dt;
    b.activate(true);
}

void Rigidbody::movePosition(Vec3 p) {
    if (refuseNonFinite(*this, p, "position")) return;
    // Only the transform is written; syncMovedTransforms() moves the body in the next fixed step.
    // A dynamic body is simply placed there, while a kinematic one gains a pushing speed: 0.5 m in
    // a 0.02 s step is 25 m/s.
    transform().setPosition(p);
}

void Rigidbody::moveRotation(Quat r) {
    if (!r.isFinite()) {
        log::warning("Rigidbody on '" + gameObject().path() + "': refused a non-finite rotation");
        return;
    }
    transform().setRotation(r);
}

bool Rigidbody::isSleeping() const {
    ensureBody();
    if (impl_ && impl_->body) return !impl_->body->isActive();
    return sleeping_;
}

void Rigidbody::sleep() {
    ensureBody();
    if (impl_ && impl_->body) {
        if (kinematic_) return;
        // Cleared first, so that the body does not resume its old motion when something wakes it.
        impl_->body->setLinearVelocity(btVector3(0, 0, 0));
        impl_->body->setAngularVelocity(btVector3(0, 0, 0));
        impl_->body->setActivationState(ISLAND_SLEEPING);
    } else {
        sleeping_ = true;
    }
}

void Rigidbody::wakeUp() {
    ensureBody();
    if (impl_ && impl_->body) {
        // A body below the kill height is out of the simulation and stays asleep until
        // syncMovedTransforms() puts it back.
        if (!impl_->suspended) impl_->body->activate(true);
    } else {
        sleeping_ = false;
    }
}

Rigidbody* otherBody(const Collision& c) { return dynamic_cast<Rigidbody*>(c.rigidbody.get()); }

}  // namespace engine
