// One fixed step: moved transforms to bodies, one Bullet step, bodies back to
// transforms, the kill height, then the contact and trigger messages.

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/world_impl.h"

namespace engine {
using namespace physics_detail;

namespace {

bool finitePose(const Transform& t) { return t.position().isFinite() && t.rotation().isFinite(); }

void refusePose(Transform& t, const btTransform& keep) {
    log::warning("Transform of '" + t.gameObject().path() + "' is not finite; its body stays where it was");
    t.setPositionAndRotation(bt::vec(keep.getOrigin()), bt::quat(keep.getRotation()));
    t.hasChanged = false;
}

constexpr float kTeleportDistance = 5.0f;

float killHeightOf(const GameObject& go) { return go.scene() ? go.scene()->killHeight : -200.0f; }

}  // namespace

void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    if (!(dt > 0)) return;
    if (std::abs(dt - w.lastDt) > 1e-7f) {
        w.lastDt = dt;
        for (auto* b : w.bodies)
            if (b->body) w.applyBodySettings(*b);
    }
    w.flush();
    w.syncMovedTransforms(dt);
    w.followTriggers();
    w.world.stepSimulation(dt, 0, dt);
    ++w.steps;
    w.writeBack();
    w.checkKillHeight();
    w.dispatchContacts();
}

void PhysicsWorld::Impl::syncMovedTransforms(float dt) {
    for (Rigidbody::Impl* b : bodies) {
        if (!b->body) continue;
        Transform& t = b->rb->transform();
        btRigidBody& body = *b->body;
        if (t.hasChanged) {
            if (!finitePose(t)) {
                refusePose(t, b->lastPose);
                continue;
            }
            btTransform pose = bt::pose(t.position(), t.rotation());
            if (b->suspended && t.position().y >= killHeightOf(t.gameObject())) {
                // Put back into play above the kill height.
                b->suspended = false;
                b->rb->fellOut_ = false;
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                addBodyToWorld(*b);
                body.forceActivationState(b->rb->isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            }
            btTransform com = pose * b->comLocal;
            body.setWorldTransform(com);
            if (b->rb->isKinematic()) {
                // Bullet takes a kinematic body's velocity from where it was to
                // where it is now, so that it pushes what it meets; a jump of
                // many metres is a teleport, not a speed.
                float jump = (pose.getOrigin() - b->lastPose.getOrigin()).length();
                if (jump > kTeleportDistance) body.setInterpolationWorldTransform(com);
            } else {
                body.setInterpolationWorldTransform(com);
                body.activate(true);
            }
            b->lastPose = pose;
            t.hasChanged = false;
        }
        if (b->rb->isKinematic()) {
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(), body.getWorldTransform(), dt, lin,
                                               ang);
            b->preStepVelocity = bt::vec(lin);
        } else {
            b->preStepVelocity = bt::vec(body.getLinearVelocity());
        }
    }
    for (Collider::Impl* c : ownObjects) {
        if (c->body) continue;  // rides on a body: followTriggers
        Transform& t = c->collider->transform();
        if (!t.hasChanged) continue;
        if (!finitePose(t)) {
            refusePose(t, c->object->getWorldTransform() * c->built.offset.inverse());
            continue;
        }
        c->object->setWorldTransform(bt::pose(t.position(), t.rotation()) * c->built.offset);
        world.updateSingleAabb(c->object.get());
        t.hasChanged = false;
    }
}

void PhysicsWorld::Impl::followTriggers() {
    for (Collider::Impl* c : ownObjects) {
        if (!c->body) continue;
        Transform& t = c->collider->transform();
        if (!finitePose(t)) continue;
        c->object->setWorldTransform(bt::pose(t.position(), t.rotation()) * c->built.offset);
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (Rigidbody::Impl* b : bodies) {
        if (!b->body || b->suspended || b->rb->isKinematic() || !b->body->isActive()) continue;
        btTransform pose = b->objectPose();
        Transform& t = b->rb->transform();
        t.setPositionAndRotation(bt::vec(pose.getOrigin()), bt::quat(pose.getRotation()));
        t.hasChanged = false;
        b->lastPose = pose;
    }
}

void PhysicsWorld::Impl::checkKillHeight() {
    for (Rigidbody::Impl* b : bodies) {
        if (!b->body || b->suspended || b->rb->isKinematic() || !b->body->isActive()) continue;
        GameObject& go = b->rb->gameObject();
        float kill = killHeightOf(go);
        if (!(go.transform().position().y < kill)) continue;
        b->suspended = true;
        b->rb->fellOut_ = true;
        log::warning("Rigidbody '" + go.path() + "' fell below the kill height (" + std::to_string(kill) +
                     ") and was put to sleep");
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        removeBodyFromWorld(*b);
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
