#pragma once
// View volumes for culling: the six planes of a view-projection matrix and
// boxes in world space.

#include "engine/core/math.h"

namespace engine::render {

struct Aabb {
    Vec3 min, max;
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 extent() const { return (max - min) * 0.5f; }
    // Distance from a point to the box (0 inside).
    float distanceTo(Vec3 p) const;
    // The box of this one moved by a matrix.
    Aabb transformed(const Mat4& m) const;
    void grow(Vec3 p);
    void grow(const Aabb& b);
    static Aabb empty();
};

class Frustum {
public:
    Frustum() = default;
    // OpenGL clip space (-w..w on every axis).
    explicit Frustum(const Mat4& viewProjection);
    bool intersects(const Aabb& box) const;
    bool intersectsSphere(Vec3 centre, float radius) const;

private:
    float planes_[6][4] = {};  // nx, ny, nz, d; inside when n.p + d >= 0
};

}  // namespace engine::render
