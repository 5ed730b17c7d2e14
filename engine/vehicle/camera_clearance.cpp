#include "engine/vehicle/camera_clearance.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace engine::camera_clearance {

Vec3 clear(Vec3 pivot, Vec3 wanted) {
    Vec3 pos = wanted;
    const Vec3 toward = wanted - pivot;
    const float length = toward.magnitude();
    RaycastHit hit;
    if (length > 1e-3f && physics::sphereCastStatic(pivot, kRadius, toward / length, length, &hit))
        pos = pivot + toward / length * std::max(hit.distance, std::min(kNearestPivot, length));
    // The ground just under it (looked for from a little above, so that a
    // camera on a slope finds it; not from high up, where a bridge or a roof
    // over the road would pass for ground).
    constexpr float kLookFrom = 0.5f;
    if (physics::sphereCastStatic(pos + Vec3::up() * kLookFrom, kRadius * 0.5f, Vec3::down(), kLookFrom + kAboveGround,
                                  &hit))
        pos.y = std::max(pos.y, hit.point.y + kAboveGround);
    return pos;
}

}  // namespace engine::camera_clearance
