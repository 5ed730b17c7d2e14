// Scene queries: rays, sphere sweeps and sphere overlaps, by layer mask.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/world_impl.h"

namespace engine {
using namespace physics_detail;

namespace {

// Answers questions about space against the Bullet world: the nearest hit along a ray or a swept
// sphere, and the colliders that touch a sphere. The public queries check their input, look up the
// current world without making one, and flush waiting changes before they ask Bullet. Bullet then
// calls back here, and accepts() decides by collision group, ignored object and layer bit: with
// mask 4, layer 2 passes and layer 3 does not. An object without a layer object, or with a layer
// outside 0 to 31, passes whatever the mask. For rays and sweeps, fillHit() turns the recorded
// object and child index into a RaycastHit.
bool accepts(const btCollisionObject* o, uint32_t layerMask, bool triggers, const btCollisionObject* ignore) {
    if (o == ignore) return false;
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) return false;
    int groups = kSolidGroups | (triggers ? kTriggerGroups : 0);
    if (!(p->m_collisionFilterGroup & groups)) return false;
    const Owner* owner = ownerOf(o);
    if (!owner || !owner->layerObject) return true;
    int layer = owner->layerObject->layer;
    return layer < 0 || layer > 31 || ((layerMask >> layer) & 1u);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& a, const btVector3& b, uint32_t mask, bool trig, const btCollisionObject* ign)
        : ClosestRayResultCallback(a, b), layerMask(mask), triggers(trig), ignore(ign) {
        // The default sub-simplex cast misses by decimetres on large boxes (a ground slab).
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's own group and mask test, since the base version is not called: accepts()
    // alone filters the ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex and marks it with
        // shape part -1. On a triangle mesh the same field is a triangle number, so it must not be
        // used as a child. Bullet reports only hits no farther than the closest so far, so the
        // last child written belongs to the final hit.
        child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t layerMask;
    bool triggers;
    const btCollisionObject* ignore;
    int child = 0;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& a, const btVector3& b, uint32_t mask, bool onlyStatic)
        : ClosestConvexResultCallback(a, b), layerMask(mask), staticOnly(onlyStatic) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Tested ahead of the shared filter, so a static-only sweep passes through moving bodies
        // instead of stopping at them.
        if (staticOnly && !(proxy->m_collisionFilterGroup & kGroupStatic)) return false;
        return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, false, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t layerMask;
    bool staticOnly;
    int child = 0;
};

// A null hit is allowed, for callers that only want to know whether something was struck.
void fillHit(RaycastHit* hit, const btCollisionObject* o, int child, Vec3 point, Vec3 normal, float distance) {
    if (!hit) return;
    const Owner* owner = ownerOf(o);
    hit->point = point;
    hit->normal = normal;
    hit->distance = distance;
    // Only a body's object holds several colliders, so the child index counts there; other owners
    // are asked for entry 0.
    hit->collider = owner ? owner->collider(owner->kind == Owner::Kind::Body ? child : 0) : nullptr;
    hit->rigidbody = owner ? owner->body.get() : nullptr;
    hit->gameObject = hit->collider ? &hit->collider->gameObject() : nullptr;
}

bool validRay(Vec3 origin, Vec3 direction, float maxDistance, const char* what) {
    // Infinity passes as an endless ray, but NaN does not. The direction need not have unit
    // length, only more than about 1e-6. A distance of zero or less is a quiet miss, without a log
    // line.
    if (origin.isFinite() && direction.isFinite() && !std::isnan(maxDistance) && direction.sqrMagnitude() > 1e-12f)
        return maxDistance > 0;
    log::warning(std::string("physics::") + what + ": refused a non-finite or empty ray");
    return false;
}

}  // namespace

// Works on a segment and neither checks its ends nor flushes, so the caller does both first. On a
// miss, hit is left as it was. The distance is the hit fraction times the length: 0.25 of a 40 m
// segment gives 10 m.
bool physics_detail::castRay(PhysicsWorld::Impl& w, Vec3 from, Vec3 to, RaycastHit* hit, uint32_t layerMask,
                             bool hitTriggers, const btCollisionObject* ignore) {
    RayCallback cb(bt::vec(from), bt::vec(to), layerMask, hitTriggers, ignore);
    w.world->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    float len = (to - from).magnitude();
    fillHit(hit, cb.m_collisionObject, cb.child, bt::vec(cb.m_hitPointWorld), bt::vec(cb.m_hitNormalWorld.normalized()),
            cb.m_closestHitFraction * len);
    return true;
}

namespace physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
    if (!validRay(origin, direction, maxDistance, "raycast")) return false;
    PhysicsWorld* w = PhysicsWorld::find();
    if (!w) return false;
    w->impl().flush();
    // Bullet wants a finite segment; an endless ray reaches well past any scene.
    float len = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    // Normalizing keeps maxDistance in world units: direction (0,0,2) with distance 10 ends 10
    // away, not 20.
    return castRay(w->impl(), origin, origin + direction.normalized() * len, hit, layerMask, hitTriggers, nullptr);
}

namespace {
bool sweep(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask,
           bool staticOnly) {
    if (!validRay(origin, direction, maxDistance, "sphereCast") || !std::isfinite(radius) || radius <= 0) return false;
    PhysicsWorld* w = PhysicsWorld::find();
    if (!w) return false;
    w->impl().flush();
    float len = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btSphereShape sphere(radius);
    btVector3 a = bt::vec(origin), b = bt::vec(origin + direction.normalized() * len);
    SweepCallback cb(a, b, layerMask, staticOnly);
    w->impl().world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                                     btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.hasHit()) return false;
    // The distance is how far the sphere's centre travels, not how far the touched point lies. A
    // sphere of radius 1 swept 10 m at a wall 6 m off stops at fraction 0.5, so the distance is 5.
    fillHit(hit, cb.m_hitCollisionObject, cb.child, bt::vec(cb.m_hitPointWorld),
            bt::vec(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction * len);
    return true;
}
}  // namespace

bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask) {
    return sweep(origin, radius, direction, maxDistance, hit, layerMask, false);
}

bool sphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                      uint32_t layerMask) {
    return sweep(origin, radius, direction, maxDistance, hit, layerMask, true);
}

// Returns each touching collider once, in no promised order, and leaves triggers out. Bad input or
// a missing world gives an empty list.
std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    if (!center.isFinite() || !std::isfinite(radius) || radius <= 0) return out;
    PhysicsWorld* w = PhysicsWorld::find();
    if (!w) return out;
    w->impl().flush();
    btSphereShape sphere(radius);
    // Lives on the stack and is never added to the world. It keeps a null user pointer, which is
    // how the callback below knows it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::vec(center)));
    struct Cb : btCollisionWorld::ContactResultCallback {
        uint32_t mask;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, false, nullptr);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet can also report points with a gap still between the shapes; only touching or
            // overlapping ones count.
            if (cp.getDistance() > 0) return 0;
            // The probe may come as either side of the pair, so the object and its child index
            // must be taken from the same, other side.
            bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
            const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            int child = probeFirst ? i1 : i0;
            const Owner* owner = ownerOf(o);
            if (!owner) return 0;
            Collider* c = owner->collider(owner->kind == Owner::Kind::Body ? child : 0);
            // One collider can yield several contact points, hence the search before adding.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.mask = layerMask;
    cb.out = &out;
    w->impl().world->contactTest(&probe, cb);
    return out;
}

}  // namespace physics
}  // namespace engine
