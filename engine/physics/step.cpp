// One fixed step: moved transforms to bodies, one Bullet step, bodies back to
// transforms, the kill height, then the contact and trigger messages.

#include <algorithm>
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
// The fastest a kinematic body moved by code pushes what it meets: metres and
// radians a second. A car driven by its agent does a fraction of either; a
// move beyond them in one step (a heading snapped round, a warp of a few
// metres) is a placement, and swung at its full rate a car's length would hit
// a car beside it at hundreds of km/h.
constexpr float kKinematicTopSpeed = 50.0f;
constexpr float kKinematicTopTurn = 8.0f;
// A collider on a body counts as moved against it beyond these (metres, and
// quaternion components: about a hundredth of a degree).
constexpr float kMovedDistance = 1e-4f;
constexpr float kMovedTurn = 2e-4f;

// Where a kinematic body counts as having come from this step, for the speed
// Bullet gives it: where it was, brought within a step at the top speed and
// turn of where it is now.
btTransform limitedKinematicStart(const btTransform& was, const btTransform& now, float dt) {
    btTransform from = was;
    const btVector3 move = now.getOrigin() - was.getOrigin();
    const float maxMove = kKinematicTopSpeed * dt;
    if (move.length2() > maxMove * maxMove) from.setOrigin(now.getOrigin() - move * (maxMove / move.length()));
    const btQuaternion q0 = was.getRotation(), q1 = now.getRotation();
    const float turned = 2 * std::acos(std::min(1.0f, std::abs(q0.dot(q1)) / std::sqrt(q0.length2() * q1.length2())));
    const float maxTurn = kKinematicTopTurn * dt;
    if (turned > maxTurn) from.setRotation(q1.slerp(q0, maxTurn / turned));
    return from;
}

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
    w.detectMovedColliders();
    w.flush();
    w.syncMovedTransforms(dt);
    w.followTriggers();
    w.world->stepSimulation(dt, 0, dt);
    ++w.steps;
    w.writeBack();
    w.checkKillHeight();
    w.dispatchContacts();
}

// Colliders that game code moved or scaled since the last step: a body's
// colliders rebuild its shape when they moved against it (or leave it when
// they no longer lie below it), static ones when they were scaled or now lie
// below a body. Only transforms flagged as changed are looked at.
void PhysicsWorld::Impl::detectMovedColliders() {
    for (Rigidbody::Impl* b : bodies) {
        if (!b->body || b->dirty) continue;
        Transform& root = b->rb->transform();
        if (root.hasChanged && !approxEqual(root.lossyScale(), b->builtScale)) {
            markDirty(*b);
            continue;
        }
        if (!b->childSolids) continue;
        for (Collider* c : b->solids) {
            Transform& ct = c->transform();
            if (&ct == &root || !ct.hasChanged) continue;
            if (!ct.isChildOf(root)) {
                markDirty(*c->impl());  // reparented away: it belongs elsewhere now
                continue;
            }
            const btTransform now = poseBelow(ct, root);
            const btTransform& was = c->impl()->placed;
            const btQuaternion dq = now.getRotation() - was.getRotation();
            const btQuaternion sq = now.getRotation() + was.getRotation();  // q and -q are the same turn
            const float turned = std::min(dq.length2(), sq.length2());
            if ((now.getOrigin() - was.getOrigin()).length2() > kMovedDistance * kMovedDistance ||
                turned > kMovedTurn * kMovedTurn || !approxEqual(ct.lossyScale(), c->impl()->builtScale))
                markDirty(*b);
        }
        // Cleared once all are seen: several colliders may share a transform.
        // The body's own transform is for syncMovedTransforms to see.
        for (Collider* c : b->solids)
            if (&c->transform() != &root) c->transform().hasChanged = false;
    }
    // Static colliders (and static triggers) watch their transforms, so only
    // the ones written to since the last step are looked at, in the order
    // they were added.
    Transform::takeChangedWatched(movedTransforms);
    movedStatics.clear();
    for (Transform* t : movedTransforms)
        for (const auto& comp : t->gameObject().components())
            if (auto* col = dynamic_cast<Collider*>(comp.get()))
                if (Collider::Impl* c = col->impl(); c && c->object && !c->body) movedStatics.push_back(c);
    std::sort(movedStatics.begin(), movedStatics.end(),
              [](const Collider::Impl* x, const Collider::Impl* y) { return x->owner.serial < y->owner.serial; });
    movedStatics.erase(std::unique(movedStatics.begin(), movedStatics.end()), movedStatics.end());
    for (Collider::Impl* c : movedStatics) {
        if (c->dirty) continue;
        Transform& t = c->collider->transform();
        if (!t.hasChanged) continue;
        if (!approxEqual(t.lossyScale(), c->builtScale) || liveBodyAbove(c->collider->gameObject())) markDirty(*c);
    }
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
            // The world-space inertia follows the body's turn; Bullet only
            // refreshes it when it moves the body itself.
            body.updateInertiaTensor();
            if (b->rb->isKinematic()) {
                // Bullet takes a kinematic body's velocity from where it was to
                // where it is now, so that it pushes what it meets; a jump of
                // many metres is a teleport, not a speed.
                float jump = (pose.getOrigin() - b->lastPose.getOrigin()).length();
                if (jump > kTeleportDistance)
                    body.setInterpolationWorldTransform(com);
                else
                    body.setInterpolationWorldTransform(
                        limitedKinematicStart(body.getInterpolationWorldTransform(), com, dt));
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
    // The moved static ones (those that flush gave a new object to start out
    // where their transforms are and have nothing to catch up on).
    for (Collider::Impl* c : movedStatics) {
        if (!c->object || c->body) continue;  // left the world, or rides on a body now: followTriggers
        Transform& t = c->collider->transform();
        if (!t.hasChanged) continue;
        if (!finitePose(t)) {
            refusePose(t, c->object->getWorldTransform() * c->built.offset.inverse());
            continue;
        }
        c->object->setWorldTransform(bt::pose(t.position(), t.rotation()) * c->built.offset);
        world->updateSingleAabb(c->object.get());
        t.hasChanged = false;
    }
}

void PhysicsWorld::Impl::followTriggers() {
    for (Collider::Impl* c : riders) {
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
        // Moved with the body, not against it.
        if (b->childSolids)
            for (Collider* c : b->solids) c->transform().hasChanged = false;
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
