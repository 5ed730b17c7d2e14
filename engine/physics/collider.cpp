// Collider components: each joins the body above it, or is static geometry.

#include "engine/physics/collider.h"

#include "engine/core/registry.h"
#include "engine/physics/world_impl.h"

namespace engine {

// Ties a collider's enabled lifetime to an Impl record and queues that record for the physics
// world, which builds the shape when it flushes its dirty lists. onEnable creates the record,
// shapeChanged queues it again, and onDisable takes it out of the world before freeing it.
Collider::~Collider() { delete impl_; }

void Collider::onEnable() {
    if (impl_) return;
    auto& world = PhysicsWorld::get().impl();
    impl_ = new Impl;
    impl_->collider = this;
    world.dirtyColliders.push_back(impl_);
}

void Collider::onDisable() {
    if (!impl_) return;
    // Uses find, not get, so that disabling a collider does not create a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::find()) {
        auto& world = w->impl();
        // The world keeps raw pointers to this record in its object and dirty lists, so both must
        // let go of it before the delete below.
        world.detachCollider(*impl_);
        std::erase(world.dirtyColliders, impl_);
    }
    delete impl_;
    impl_ = nullptr;
}

void Collider::shapeChanged() {
    // A set dirty flag means the record is already queued. Without a record there is nothing to
    // rebuild.
    if (!impl_ || impl_->dirty) return;
    impl_->dirty = true;
    PhysicsWorld::get().impl().dirtyColliders.push_back(impl_);
}

PURSUIT_COMPONENT(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
}

PURSUIT_COMPONENT(BoxCollider) {
    t.base("Collider");
    t.field("size", &BoxCollider::size);
}
PURSUIT_COMPONENT(SphereCollider) {
    t.base("Collider");
    t.field("radius", &SphereCollider::radius);
}
PURSUIT_COMPONENT(CapsuleCollider) {
    t.base("Collider");
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}
PURSUIT_COMPONENT(CylinderCollider) {
    t.base("Collider");
    t.field("radius", &CylinderCollider::radius);
    t.field("height", &CylinderCollider::height);
    t.field("direction", &CylinderCollider::direction);
}
PURSUIT_COMPONENT(MeshCollider) {
    t.base("Collider");
    t.field("mesh", &MeshCollider::mesh);
    t.field("convex", &MeshCollider::convex);
}
PURSUIT_COMPONENT(HeightfieldCollider) {
    t.base("Collider");
    t.field("columns", &HeightfieldCollider::columns);
    t.field("rows", &HeightfieldCollider::rows);
    t.field("cellSize", &HeightfieldCollider::cellSize);
    t.field("heights", &HeightfieldCollider::heights);
}

}  // namespace engine
