#pragma once
// Splines through control points, and a follower that carries its object
// along one.

#include <vector>

#include "engine/core/object.h"

namespace engine {

// A smooth curve through its control points (in the object's own space), open
// or closed. Child transforms may stand in for the points (usePointsFromChildren).
class Spline : public Component {
public:
    std::vector<Vec3> points;
    bool closed = false;
    bool usePointsFromChildren = false;

    // World position and tangent at t in [0, 1] along the curve's length.
    Vec3 evaluate(float t) const;
    Vec3 tangent(float t) const;
    float length() const;
    // Control points in world space.
    std::vector<Vec3> worldPoints() const;
};

// Carries its object along its spline at `speed` units per second, facing along
// the curve. `position` is the place along the spline, 0 start .. 1 end; with no
// spline the follower lets go of the object.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    float position = 0;
    float speed = 25.0f;
    bool faceAlong = true;
    // At the end of an open spline: stop there (false) or let go (true).
    bool releaseAtEnd = false;

    void setSpline(Spline* s) { spline = s; }
    void fixedUpdate() override;
};

}  // namespace engine
