#pragma once
// What a component learns about a contact between two bodies.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct Collision {
    // The object of the other collider, and of its rigid body (which may be an
    // ancestor of the collider's object, or none for static geometry).
    ObjectRef gameObject;
    Ref<Component> rigidbody;
    // Contacts of this pair in this step; the first one is the deepest.
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;

    const std::string& tag() const;
    GameObject* other() const { return gameObject.get(); }
};

}  // namespace engine
