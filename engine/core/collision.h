#pragma once
// What a component learns about a contact between two bodies.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct Collision {
    // The other side: its rigid body's object (which may be an ancestor of the
    // collider that touched), or the collider's own object for static geometry.
    ObjectRef gameObject;
    // The object of the other collider itself, and its rigid body (or none).
    ObjectRef collider;
    Ref<Component> rigidbody;
    // Contacts of this pair in this step; the first one is the deepest.
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;

    const std::string& tag() const;
    GameObject* other() const { return gameObject.get(); }
};

}  // namespace engine
