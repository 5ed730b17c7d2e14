#pragma once
// Splines through control points, and a follower that carries its object
// along one.

#include <vector>

#include "engine/core/object.h"

namespace engine {

// Points along the centripetal Catmull-Rom curve through `points` (the curve
// a Spline draws), `perSegment` to each span between control points, from the
// first control point to the last (back to the first when closed, which is
// not repeated). Content generators sample roads and routes with it.
std::vector<Vec3> splinePolyline(const std::vector<Vec3>& points, bool closed, int perSegment);

// A smooth curve through its control points (in the object's own space), open
// or closed. Child transforms may stand in for the points (usePointsFromChildren,
// active children in order). The curve is a centripetal Catmull-Rom spline, so
// unevenly spaced points give no loops or overshoot.
class Spline : public Component {
public:
    std::vector<Vec3> points;
    bool closed = false;
    bool usePointsFromChildren = false;

    // World position and unit tangent at t in [0, 1] along the curve's length
    // (t = 0.5 is halfway along it). With no point, the object's position.
    Vec3 evaluate(float t) const;
    Vec3 tangent(float t) const;
    float length() const;
    // Control points in world space.
    std::vector<Vec3> worldPoints() const;

private:
    // Arc-length table, rebuilt when the world points change.
    struct Table {
        std::vector<Vec3> pts;
        std::vector<float> lengths;  // cumulative, kSamples per segment
        float total = 0;
    };
    const Table& table() const;
    Vec3 pointAt(const Table& table, float t) const;
    mutable Table table_;
    mutable bool tableValid_ = false;
};

// Carries its object along its spline at `speed` units per second, facing along
// the curve, and gives its rigid body (if any) that velocity along the curve,
// so that it leaves the spline moving. `position` is the place along the
// spline, 0 start .. 1 end, and may be set at any time; with no spline the
// follower lets go of the object.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    float position = 0;
    float speed = 25.0f;
    bool faceAlong = true;
    // At the end of an open spline: let go (true), so that a ramp throws the car
    // on even when nothing releases it, or hold it there (false).
    bool releaseAtEnd = true;

    void setSpline(Spline* s) { spline = s; }
    void fixedUpdate() override;
};

}  // namespace engine
