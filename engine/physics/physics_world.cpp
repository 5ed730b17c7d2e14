// The physics world: Bullet's world, pair filtering by group and layer, and
// the structure of bodies and colliders (which collider belongs to which body).

#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/world_impl.h"

namespace engine {
using namespace physics_detail;

namespace {

// Layer matrix and gravity live outside any one world so that settings made
// before the first body exist (and survive scene changes).
struct Settings {
    // Bit b of collides[a] says whether layers a and b collide. setLayerCollision writes both
    // halves, so the matrix stays symmetric and layersCollide can read either one.
    uint32_t collides[32];
    Vec3 gravity{0, -9.81f, 0};
    Settings() { std::fill(std::begin(collides), std::end(collides), 0xFFFFFFFFu); }
};
// Built on first use, so gravity and layers can be set before a world exists.
Settings& settings() {
    static Settings s;
    return s;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree. A mask of 0 on either side, as addBodyToWorld gives a body
        // with no solids, therefore rejects each pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Owner* a = ownerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Owner* b = ownerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // Objects with no owner are judged by group and mask alone.
        if (!a || !b) return true;
        // A body's triggers never report the body itself.
        if (a->body.id() == b->body.id() && !a->body.id().empty()) return false;
        if (a->layerObject && b->layerObject)
            return physics::layersCollide(a->layerObject->layer, b->layerObject->layer);
        return true;
    }
};

// Friction and bounciness of a contact: the mean of the two surfaces.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const btCollisionObject* a = w0->getCollisionObject();
    const btCollisionObject* b = w1->getCollisionObject();
    // Surfaces of 0.6 and 0.2 give 0.4. The values are per collision object, so for a body made of
    // several colliders they are the averages worked out in rebuildBody, not those of the part
    // that was touched.
    cp.m_combinedFriction = (a->getFriction() + b->getFriction()) * 0.5f;
    cp.m_combinedRestitution = (a->getRestitution() + b->getRestitution()) * 0.5f;
    return true;
}

// The last lookup's result, good only while the current runtime is the one in g_cachedFor. The
// destructor clears both so that find cannot return a dead world.
PhysicsWorld* g_cached = nullptr;
Runtime* g_cachedFor = nullptr;

}  // namespace

Collider* physics_detail::Owner::collider(int childIndex) const {
    if (colliders.empty()) return nullptr;
    // An index outside the list falls back to the first collider. Objects with a single shape need
    // this, since their contacts may carry -1 or a triangle number: with one collider, both -1 and
    // 7 give entry 0.
    size_t i =
        childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size() ? static_cast<size_t>(childIndex) : 0;
    return colliders[i].get();
}

// --- the subsystem -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
    if (g_cached == this) g_cached = nullptr, g_cachedFor = nullptr;
}

PhysicsWorld* PhysicsWorld::find() {
    if (!Runtime::exists()) return nullptr;
    Runtime& rt = Runtime::current();
    if (g_cachedFor == &rt && g_cached) return g_cached;
    // A failed lookup leaves g_cachedFor null, so the next call asks the runtime again and notices
    // a world added in the meantime.
    g_cached = rt.subsystem<PhysicsWorld>();
    g_cachedFor = g_cached ? &rt : nullptr;
    return g_cached;
}

PhysicsWorld& PhysicsWorld::get() {
    if (PhysicsWorld* w = find()) return *w;
    PhysicsWorld& w = Runtime::current().addSubsystem<PhysicsWorld>();
    g_cached = &w;
    g_cachedFor = &Runtime::current();
    return w;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (auto* b : impl_->bodies)
        if (b->body && b->body->isActive() && !b->rb->isKinematic()) ++n;
    return n;
}
uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

PhysicsWorld::Impl::Impl() {
    filter = std::make_unique<PairFilter>();
    makeSimulation();
    gContactAddedCallback = combineMaterials;
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive the world only when the runtime is torn down; cut them loose.
    for (auto* b : bodies) {
        removeBodyFromWorld(*b);
        b->body.reset();
    }
    for (auto* c : ownObjects)
        if (c->object) world->removeCollisionObject(c->object.get());
    gContactAddedCallback = nullptr;
}

void PhysicsWorld::Impl::makeSimulation() {
    sim = std::make_unique<Simulation>();
    world = &sim->world;
    dispatcher = &sim->dispatcher;
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(bt::vec(settings().gravity));
    world->getSolverInfo().m_numIterations = 10;
    // Only what is awake gets its bounds recomputed each step: static colliders
    // sleep from the start, and the step updates the bounds of one that moved
    // itself (syncMovedTransforms). A track holds thousands of them.
    world->setForceUpdateAllAabbs(false);
    // A box that lands flat on a big triangle gets one contact point a step
    // from a single test; a few turned tests give it its corners at once.
    sim->config.setConvexConvexMultipointIterations(3, 3);
}

// Bullet keeps state of its own between steps that outlives the objects it
// was for: the broadphase's tree and where its sweep for stale pairs got to,
// the order of its pair and manifold arrays, the dispatcher's pools. Left
// alone, it makes a scene play a little differently after another one than
// on its own. Each scene starts on a fresh world; whatever outlived the old
// scene (persistent objects) goes over in the order it was added, and its
// contacts start again (a pair still touching sends no new enter).
void PhysicsWorld::Impl::restartSimulation() {
    for (auto* b : bodies)
        if (b->inWorld) world->removeRigidBody(b->body.get());
    for (auto* c : ownObjects)
        if (c->object) world->removeCollisionObject(c->object.get());
    makeSimulation();
    serials = 0;
    for (auto* c : ownObjects) {
        c->owner.serial = ++serials;
        if (c->object) world->addCollisionObject(c->object.get(), c->group, c->mask);
    }
    for (auto* b : bodies) {
        b->owner.serial = ++serials;
        if (b->inWorld) world->addRigidBody(b->body.get(), b->group, b->mask);
    }
}

void PhysicsWorld::sceneBuilt(Scene&) { impl_->restartSimulation(); }

// --- structure ---------------------------------------------------------------------

Rigidbody::Impl* PhysicsWorld::Impl::liveBodyAbove(GameObject& go) {
    // The search starts at the object itself, so the nearest body wins. A Rigidbody without an
    // Impl is passed over and the walk goes on to its ancestors.
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().getComponent<Rigidbody>();
        if (rb && rb->impl()) return rb->impl();
    }
    return nullptr;
}

void PhysicsWorld::Impl::markDirty(Collider::Impl& c) {
    // The flag mirrors membership of the dirty list, which keeps a record from being queued twice.
    if (c.dirty) return;
    c.dirty = true;
    dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::markDirty(Rigidbody::Impl& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
}

// Gives the pose of t in the frame of root, for placing a collider's shape inside its body. Scale
// affects the offset but is not part of the result, since a btTransform here holds rotation and
// translation.
btTransform physics_detail::poseBelow(const Transform& t, const Transform& root) {
    if (&t == &root) return btTransform::getIdentity();
    if (!t.isChildOf(root))
        return bt::pose(root.position(), root.rotation()).inverse() * bt::pose(t.position(), t.rotation());
    // The offset from the root's origin, one local step at a time.
    Vec3 offset{};
    // Each step adds the local position, scaled and turned into world axes by the parent. A child
    // at local (1,0,0) under an unrotated parent of scale 2 adds (2,0,0). No world positions are
    // subtracted, so the offset keeps its precision far from the origin.
    for (const Transform* n = &t; n != &root; n = n->parent()) {
        const Transform& parent = *n->parent();
        offset += parent.rotation() * scale(parent.lossyScale(), n->localPosition());
    }
    // The sum is in world axes, so root's rotation has to be undone for both the offset and the
    // orientation.
    const Quat inv = root.rotation().inverse();
    return bt::pose(inv * offset, inv * t.rotation());
}

void PhysicsWorld::Impl::markSubtreeColliders(GameObject& root) {
    // A lambda cannot name itself, so it receives itself as self in order to recurse through the
    // children.
    auto visit = [&](GameObject& g, const auto& self) -> void {
        for (const auto& comp : g.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->impl()) markDirty(*c->impl());
        for (Transform* ch : g.transform().children()) self(ch->gameObject(), self);
    };
    visit(root, visit);
}

// Pairs are keyed by object address. A stale entry could match a new object at the same address
// and make its first contact look old. Overlaps dropped here send no exit message, and a pair that
// still touches after a rebuild counts as new in the next step.
void PhysicsWorld::Impl::forgetPairs(const btCollisionObject* o) {
    std::erase_if(touching, [o](const PairKey& k) { return k.a == o || k.b == o; });
    std::erase_if(overlaps, [o](const Overlap& v) { return v.key.a == o || v.key.b == o; });
}

void PhysicsWorld::Impl::releaseColliderObject(Collider::Impl& c) {
    if (!c.object) return;
    world->removeCollisionObject(c.object.get());
    forgetPairs(c.object.get());
    std::erase(ownObjects, &c);
    c.object.reset();
}

void PhysicsWorld::Impl::detachCollider(Collider::Impl& c) {
    if (c.body) {
        Rigidbody::Impl& b = *c.body;
        std::erase(b.triggers, c.collider);
        std::erase(riders, &c);
        if (std::find(b.solids.begin(), b.solids.end(), c.collider) != b.solids.end()) {
            std::erase(b.solids, c.collider);
            markDirty(b);
        }
        c.body = nullptr;
    }
    releaseColliderObject(c);
}

void PhysicsWorld::Impl::assignCollider(Collider::Impl& c) {
    c.dirty = false;
    detachCollider(c);
    Collider& col = *c.collider;
    Rigidbody::Impl* body = liveBodyAbove(col.gameObject());
    if (body && !col.isTrigger) {
        c.body = body;
        body->solids.push_back(&col);
        markDirty(*body);
        return;
    }
    // Static geometry, or a trigger (which rides on its body if it has one).
    Transform& t = col.transform();
    c.builtScale = t.lossyScale();
    c.built = buildShape(col, c.builtScale, false);
    if (!c.built.shape) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.built.shape.get());
    obj->setWorldTransform(bt::pose(t.position(), t.rotation()) * c.built.offset);
    obj->setFriction(col.friction);
    obj->setRestitution(col.bounciness);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    c.owner = {};
    c.owner.serial = ++serials;
    c.owner.colliders = {Ref<Collider>(&col)};
    c.owner.layerObject = &col.gameObject();
    c.owner.object = obj.get();
    if (col.isTrigger) {
        c.owner.kind = Owner::Kind::Trigger;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body) {
            c.body = body;
            body->triggers.push_back(&col);
            riders.push_back(&c);
            c.owner.body = body->rb;
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            obj->setActivationState(DISABLE_DEACTIVATION);
            c.group = kGroupTriggerBody;
            c.mask = kGroupDynamic | kGroupKinematic | kTriggerGroups;
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            obj->setActivationState(ISLAND_SLEEPING);
            c.group = kGroupTriggerStatic;
            c.mask = kGroupDynamic | kGroupKinematic | kGroupTriggerBody;
        }
    } else {
        c.owner.kind = Owner::Kind::Static;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        obj->setActivationState(ISLAND_SLEEPING);
        c.group = kGroupStatic;
        c.mask = kGroupDynamic | kGroupQuery;
    }
    obj->setCollisionFlags(flags);
    obj->setUserPointer(&c.owner);
    obj->setUserIndex(static_cast<int>(col.handleId().index));
    world->addCollisionObject(obj.get(), c.group, c.mask);
    c.object = std::move(obj);
    ownObjects.push_back(&c);
    if (!c.body) t.watchChanges();  // syncMovedTransforms hears of moves from it
    t.hasChanged = false;
}

// Bullet's transform sits at the centre of mass, so the shift is undone to get the object's pose.
// With the centre at (0,1,0) and no rotation, a body at (0,3,0) means an object at (0,2,0).
btTransform Rigidbody::Impl::objectPose() const { return body->getWorldTransform() * comLocal.inverse(); }

void PhysicsWorld::Impl::removeBodyFromWorld(Rigidbody::Impl& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.body.get());
    forgetPairs(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::addBodyToWorld(Rigidbody::Impl& b) {
    bool kin = b.rb->isKinematic();
    b.group = kin ? kGroupKinematic : kGroupDynamic;
    b.mask = kin ? (kGroupDynamic | kTriggerGroups | kGroupQuery) : (kSolidGroups | kTriggerGroups | kGroupQuery);
    if (b.solids.empty()) b.mask = 0;  // a body with no solid shape touches nothing
    world->addRigidBody(b.body.get(), b.group, b.mask);
    b.inWorld = true;
}

void PhysicsWorld::Impl::applyBodySettings(Rigidbody::Impl& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    int c = rb.constraints();
    btVector3 lin(c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f, c & kFreezePositionZ ? 0.f : 1.f);
    btVector3 ang(c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f, c & kFreezeRotationZ ? 0.f : 1.f);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
    body.setDamping(dampingFor(rb.drag(), lastDt), dampingFor(rb.angularDrag(), lastDt));
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound && b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(rb.mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass());
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass(), inertia);
        body.updateInertiaTensor();
        // A continuous body that moves further in a step than a quarter of its
        // thickness is swept (a sphere inside it) and stopped where it meets
        // something, so that a thin prop thrown down cannot pass into the ground.
        float sweep = 0;
        if (rb.continuous()) {
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            sweep = std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
        }
        body.setCcdMotionThreshold(sweep * 0.25f);
        body.setCcdSweptSphereRadius(sweep * 0.6f);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity() ? bt::vec(settings().gravity) : btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::rebuildBody(Rigidbody::Impl& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    btVector3 vel(0, 0, 0), angVel(0, 0, 0);
    bool wasSleeping = rb.sleeping_;
    if (b.body) {
        vel = b.body->getLinearVelocity(), angVel = b.body->getAngularVelocity();
        wasSleeping = !b.body->isActive();
    } else {
        vel = bt::vec(rb.velocity_), angVel = bt::vec(rb.angularVelocity_);
    }
    removeBodyFromWorld(b);

    // Child shapes in the object's frame, then shifted to the centre of mass.
    struct Part {
        Collider* c;
        BuiltShape s;
        btTransform local;
    };
    std::vector<Part> parts;
    btVector3 weighted(0, 0, 0);
    float volume = 0;
    for (Collider* c : b.solids) {
        Transform& ct = c->transform();
        Collider::Impl& ci = *c->impl();
        ci.builtScale = ct.lossyScale();
        ci.placed = poseBelow(ct, t);
        BuiltShape s = buildShape(*c, ci.builtScale, true);
        if (!s.shape) continue;
        btTransform local = ci.placed * s.offset;
        float v = std::max(s.volume, 1e-6f);
        weighted += local.getOrigin() * v;
        volume += v;
        parts.push_back({c, std::move(s), local});
    }
    b.computedCenter = volume > 0 ? bt::vec(weighted / volume) : Vec3{};
    Vec3 com = rb.hasCustomCenterOfMass() ? rb.centerOfMass() : b.computedCenter;
    b.comLocal = btTransform(btQuaternion::getIdentity(), bt::vec(com));

    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    b.childShapes.clear();
    b.solids.clear();
    b.owner.colliders.clear();
    float friction = 0, bounce = 0;
    for (auto& p : parts) {
        b.compound->addChildShape(b.comLocal.inverse() * p.local, p.s.shape.get());
        b.childShapes.push_back(p.s.shape);
        b.solids.push_back(p.c);
        b.owner.colliders.emplace_back(p.c);
        friction += p.c->friction;
        bounce += p.c->bounciness;
    }
    if (!parts.empty())
        friction /= static_cast<float>(parts.size()), bounce /= static_cast<float>(parts.size());
    else
        friction = 0.6f;

    btTransform pose = bt::pose(t.position(), t.rotation()) * b.comLocal;
    // A single collider at the centre of mass is given to Bullet as itself:
    // wrapped in a compound, the extra contact tests that find all the
    // corners of a box landing flat are skipped, and a thin box sinks.
    btCollisionShape* shape = b.compound.get();
    if (parts.size() == 1) {
        const btTransform& child = b.compound->getChildTransform(0);
        if (child.getOrigin().length2() < 1e-10f && std::abs(std::abs(child.getRotation().w()) - 1) < 1e-6f)
            shape = b.compound->getChildShape(0);
    }
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setFriction(friction);
    b.body->setRestitution(bounce);
    b.body->setSleepingThresholds(0.15f, 0.15f);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.owner.kind = Owner::Kind::Body;
    b.owner.serial = ++serials;
    b.owner.body = &rb;
    b.owner.object = b.body.get();
    b.owner.layerObject = &rb.gameObject();
    b.body->setUserPointer(&b.owner);
    b.body->setUserIndex(static_cast<int>(rb.handleId().index));
    applyBodySettings(b);
    if (!rb.isKinematic()) {
        b.body->setLinearVelocity(vel * b.body->getLinearFactor());
        b.body->setAngularVelocity(angVel * b.body->getAngularFactor());
    }
    b.lastPose = bt::pose(t.position(), t.rotation());
    b.builtScale = t.lossyScale();
    t.hasChanged = false;
    b.childSolids = false;
    for (Collider* c : b.solids) {
        c->transform().hasChanged = false;
        b.childSolids = b.childSolids || &c->transform() != &t;
    }
    if (!b.suspended) addBodyToWorld(b);
    if (wasSleeping && !rb.isKinematic()) b.body->setActivationState(ISLAND_SLEEPING);
    if (b.suspended) b.body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::flush() {
    // Colliders first: they decide which bodies need new shapes.
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        // The list is moved out before the loop, so marks made while it runs land in a fresh list
        // and are handled by the next pass instead of changing the vector being walked.
        auto cols = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (Collider::Impl* c : cols)
            if (c->dirty) assignCollider(*c);
        auto bods = std::move(dirtyBodies);
        dirtyBodies.clear();
        // By now this pass has assigned its colliders, so a body that gained three of them is
        // rebuilt once, not three times.
        for (Rigidbody::Impl* b : bods)
            if (b->dirty) rebuildBody(*b);
    }
}

// --- settings ----------------------------------------------------------------------

namespace physics {

Vec3 gravity() { return settings().gravity; }

void setGravity(Vec3 g) {
    if (!g.isFinite()) {
        log::warning("physics::setGravity: refused a non-finite gravity");
        return;
    }
    settings().gravity = g;
    if (PhysicsWorld* w = PhysicsWorld::find()) {
        auto& impl = w->impl();
        impl.world->setGravity(bt::vec(g));
        for (auto* b : impl.bodies)
            if (b->body && !b->rb->isKinematic() && b->rb->useGravity()) {
                b->body->setGravity(bt::vec(g));
                b->body->activate();
            }
    }
}

void setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("physics::setLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    auto& m = settings().collides;
    if (collide) {
        // For layers 3 and 5 this sets bit 5 of m[3] and bit 3 of m[5].
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

bool layersCollide(int a, int b) {
    // Layers outside 0..31 count as colliding, which also keeps the index and the shift below in
    // range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (settings().collides[a] >> b) & 1u;
}

}  // namespace physics
}  // namespace engine
