/*
 * Finds the corners of the box around a mesh's positions, scanning them anew on each call; a mesh
 * without positions gives a default Vec3.
 */
#include "engine/core/mesh.h"

#include <limits>

namespace engine {

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return {};
    float inf = std::numeric_limits<float>::infinity();
    Vec3 m{inf, inf, inf};
    for (const Vec3& p : positions) m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return {};
    // Negative here, so any finite coordinate exceeds it.
    float inf = -std::numeric_limits<float>::infinity();
    Vec3 m{inf, inf, inf};
    for (const Vec3& p : positions) m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    return m;
}

}  // namespace engine
