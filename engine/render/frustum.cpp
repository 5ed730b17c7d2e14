/*
 * Turns a view-projection matrix into six planes and tests boxes and spheres against them. A
 * Frustum works its planes out once, at construction, and both tests only read them. The tests
 * reject a volume that lies wholly behind one plane, so something outside near a corner can still
 * pass. A box can be built by growing from empty() and moved to another space with transformed().
 */
#include "engine/render/frustum.h"

#include <cmath>
#include <limits>

namespace engine::render {

float Aabb::distanceTo(Vec3 p) const {
    Vec3 d{std::max({min.x - p.x, 0.0f, p.x - max.x}), std::max({min.y - p.y, 0.0f, p.y - max.y}),
           std::max({min.z - p.z, 0.0f, p.z - max.z})};
    return d.magnitude();
}

Aabb Aabb::transformed(const Mat4& m) const {
    Vec3 c = m.transformPoint(centre()), e = extent();
    Vec3 out;
    // Absolute matrix entries give the half size of the upright box that encloses the turned one;
    // extents of 1 in x and y, turned 45 degrees about z, become about 1.41.
    for (int r = 0; r < 3; ++r)
        out[r] = std::abs(m.at(r, 0)) * e.x + std::abs(m.at(r, 1)) * e.y + std::abs(m.at(r, 2)) * e.z;
    return {c - out, c + out};
}

void Aabb::grow(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Aabb::grow(const Aabb& b) {
    grow(b.min);
    grow(b.max);
}

Aabb Aabb::empty() {
    // Inverted bounds, so the first point grown into the box becomes both its min and its max.
    float inf = std::numeric_limits<float>::infinity();
    return {{inf, inf, inf}, {-inf, -inf, -inf}};
}

Frustum::Frustum(const Mat4& m) {
    // Each plane is the last row plus or minus one of the others.
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) planes_[i][c] = m.at(3, c) + sign * m.at(row, c);
        len = std::sqrt(planes_[i][0] * planes_[i][0] + planes_[i][1] * planes_[i][1] + planes_[i][2] * planes_[i][2]);
        if (len > 1e-12f)
            for (float& v : planes_[i]) v /= len;
    }
}

bool Frustum::intersects(const Aabb& b) const {
    for (const auto& p : planes_) {
        // The corner farthest along the plane's normal.
        Vec3 v{p[0] >= 0 ? b.max.x : b.min.x, p[1] >= 0 ? b.max.y : b.min.y, p[2] >= 0 ? b.max.z : b.min.z};
        // The zeroed planes of a default Frustum give 0 here, which is not negative, so it accepts
        // every finite box.
        if (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3] < 0) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(Vec3 c, float r) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

}  // namespace engine::render
