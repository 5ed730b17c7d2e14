#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object
// or an ancestor; without one it is static geometry. A trigger detects
// overlaps (onTriggerEnter/onTriggerExit on both objects) and blocks nothing.

#include <vector>

#include "engine/core/asset.h"
#include "engine/core/mesh.h"
#include "engine/core/object.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};  // offset in the object's own space
    float friction = 0.6f;
    float bounciness = 0.0f;

    ~Collider() override;
    void onEnable() override;
    void onDisable() override;
    struct Impl;
    Impl* impl() const { return impl_; }
    // Shape settings (size, radius, centre, mesh...) changed after the collider
    // was enabled: rebuild its shape. Moving, turning, scaling or reparenting
    // its object needs no call; the next physics step sees it.
    void shapeChanged();

protected:
    Impl* impl_ = nullptr;
    friend class PhysicsWorld;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

// Capsule along an axis of the object: 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A triangle mesh: static geometry, or a convex hull of its points when `convex`.
class MeshCollider : public Collider {
public:
    AssetRef<Mesh> mesh;
    bool convex = false;
};

// A grid of heights, `columns` x `rows` samples `cellSize` apart, centred on the object.
class HeightfieldCollider : public Collider {
public:
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    std::vector<float> heights;  // row-major, rows * columns
};

}  // namespace engine
