#pragma once
// Inside the physics layer: the Bullet world and what each body and collider
// keeps in it. Only engine/physics and engine/vehicle include this header.

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/collision.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace physics_detail {

// Collision groups. Triggers have groups of their own so that they never pair
// with static geometry (a trigger would overlap the ground for ever) and
// never stop a ray.
enum Group : int {
    kGroupStatic = 1 << 6,
    kGroupDynamic = 1 << 7,
    kGroupKinematic = 1 << 8,
    kGroupTriggerStatic = 1 << 9,
    kGroupTriggerBody = 1 << 10,
    kGroupQuery = 1 << 11,
};
constexpr int kSolidGroups = kGroupStatic | kGroupDynamic | kGroupKinematic;
constexpr int kTriggerGroups = kGroupTriggerStatic | kGroupTriggerBody;

// What the user pointer of every Bullet collision object points at: handles of
// the components that own it.
struct Owner {
    enum class Kind { Body, Static, Trigger } kind = Kind::Static;
    btCollisionObject* object = nullptr;
    Ref<Rigidbody> body;                   // empty for static geometry
    std::vector<Ref<Collider>> colliders;  // by compound child index; one entry otherwise
    // The collider behind a contact's child index (the first one when unknown).
    Collider* collider(int childIndex) const;
    GameObject* layerObject = nullptr;  // whose layer filters pairs
    // Its place in the order things entered this scene's simulation: the two
    // sides of a contact hear of it in this order, whatever their addresses.
    uint64_t serial = 0;
};

inline Owner* ownerOf(const btCollisionObject* o) { return o ? static_cast<Owner*>(o->getUserPointer()) : nullptr; }

// A shape built from a collider, with whatever arrays it points into.
struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  // shape frame in the collider's object frame (unscaled)
    float volume = 0;
};
BuiltShape buildShape(const Collider& collider, Vec3 scale, bool partOfBody);

// Pose of a transform in the (unscaled) frame of an ancestor, summed from the
// local transforms between them so that it keeps its precision far from the
// origin. Falls back to world poses when `root` is not an ancestor.
btTransform poseBelow(const Transform& t, const Transform& root);

// One side of a contact, and a pair that began touching in this step.
struct ContactSide {
    Ref<GameObject> colliderObject;  // the collider's own object
    Ref<GameObject> bodyObject;      // its body's object (may be the same, or none)
    Ref<Component> body;
    Vec3 velocity;
};
struct ContactEnter {
    ContactSide a, b;
    std::vector<ContactPoint> contacts;  // normals point from b toward a
};

// Drag in the engine's sense (v /= 1 + drag·dt each step) as Bullet damping.
float dampingFor(float drag, float dt);

}  // namespace physics_detail

struct Rigidbody::Impl {
    Rigidbody* rb = nullptr;
    physics_detail::Owner owner;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;
    std::vector<Collider*> solids;                      // colliders of the compound, by child index
    std::vector<Collider*> triggers;                    // trigger colliders that ride on this body
    btTransform comLocal = btTransform::getIdentity();  // centre of mass in the object's frame
    Vec3 computedCenter{};
    btTransform lastPose = btTransform::getIdentity();  // object pose after the last step
    Vec3 builtScale{1, 1, 1};                           // the object's scale when the shape was built
    bool childSolids = false;                           // some colliders sit on objects below its own
    Vec3 preStepVelocity{};
    bool inWorld = false;
    bool dirty = true;
    bool suspended = false;  // fell below the kill height
    int group = 0, mask = 0;

    btTransform objectPose() const;  // from the body's centre-of-mass pose
};

struct Collider::Impl {
    Collider* collider = nullptr;
    Rigidbody::Impl* body = nullptr;  // the body it belongs to, if any
    bool dirty = true;
    // Static geometry and triggers have a collision object of their own.
    physics_detail::Owner owner;
    std::unique_ptr<btCollisionObject> object;
    physics_detail::BuiltShape built;
    int group = 0, mask = 0;
    // What the shape was built for: the collider's scale and, on a body, its
    // pose in the body's frame.
    Vec3 builtScale{1, 1, 1};
    btTransform placed = btTransform::getIdentity();
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet's side, made anew for each scene (see restartSimulation).
    struct Simulation {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    };
    std::unique_ptr<Simulation> sim;
    btDiscreteDynamicsWorld* world = nullptr;     // sim's
    btCollisionDispatcher* dispatcher = nullptr;  // sim's
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<Rigidbody::Impl*> bodies;     // live bodies, in the order they were enabled
    std::vector<Collider::Impl*> ownObjects;  // static geometry and triggers, in the order they were added
    std::vector<Collider::Impl*> riders;      // the triggers among them that ride on a body
    // Static colliders whose transforms changed since the last step, in the
    // order of ownObjects (by serial): a track holds thousands that never
    // move, so they are learnt of from their transforms, not walked.
    std::vector<Transform*> movedTransforms;
    std::vector<Collider::Impl*> movedStatics;
    std::vector<Rigidbody::Impl*> dirtyBodies;
    std::vector<Collider::Impl*> dirtyColliders;
    uint64_t steps = 0;
    uint64_t serials = 0;  // the last Owner::serial given out
    float lastDt = 0.02f;

    // Touching pairs of the last step, and the trigger overlaps.
    struct PairKey {
        const void* a;
        const void* b;
        bool operator==(const PairKey&) const = default;
        // Pointers compared as std::less does, which orders any two.
        bool operator<(const PairKey& o) const {
            std::less<const void*> less;
            return a != o.a ? less(a, o.a) : less(b, o.b);
        }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    // Sorted, and rebuilt in place every step: a street has hundreds of resting contacts.
    std::vector<PairKey> touching;
    std::vector<PairKey> touchingNow;
    struct Overlap {
        PairKey key;
        Ref<Collider> a, b;
        Ref<GameObject> aObject, bObject, aBody, bBody;
    };
    std::vector<Overlap> overlaps;
    // The contact pass's working buffers, kept between steps so that a step
    // allocates nothing once they have grown.
    std::vector<physics_detail::ContactEnter> enters;
    std::unordered_map<PairKey, size_t, PairHash> enterIndex;
    std::vector<Overlap> nowOverlaps, overlapExits, overlapEntries;
    std::vector<PairKey> overlapKeys, overlapKeysBefore;  // sorted

    // A fresh Bullet world with what is in the old one moved over in the
    // order it was added.
    void restartSimulation();
    void makeSimulation();

    // Structure: colliders and bodies that were enabled, disabled or changed.
    void flush();
    void assignCollider(Collider::Impl& c);
    void rebuildBody(Rigidbody::Impl& b);
    void addBodyToWorld(Rigidbody::Impl& b);
    void removeBodyFromWorld(Rigidbody::Impl& b);
    void releaseColliderObject(Collider::Impl& c);
    void detachCollider(Collider::Impl& c);
    void forgetPairs(const btCollisionObject* o);
    void markSubtreeColliders(GameObject& root);
    void markDirty(Collider::Impl& c);
    void markDirty(Rigidbody::Impl& b);
    void applyBodySettings(Rigidbody::Impl& b);

    // The step.
    void detectMovedColliders();
    void syncMovedTransforms(float dt);
    void writeBack();
    void followTriggers();
    void checkKillHeight();
    void dispatchContacts();

    Rigidbody::Impl* liveBodyAbove(GameObject& go);
};

}  // namespace engine

namespace engine::physics_detail {

// A ray against the solid world on the given layers, skipping one collision
// object (a car's own body for its wheel rays).
bool castRay(PhysicsWorld::Impl& w, Vec3 from, Vec3 to, RaycastHit* hit, uint32_t layerMask, bool hitTriggers,
             const btCollisionObject* ignore);

}  // namespace engine::physics_detail
