/*
 * Turns control points into a smooth curve through every one of them and moves objects along it at
 * a set speed. Positions along the curve are fractions of its arc length from 0 to 1. The table of
 * running lengths turns such a fraction into a segment and a local parameter, which Curve
 * evaluates. The follower advances its fraction each fixed step, then asks the spline for a point
 * and a direction.
 */
#include "engine/spline/spline.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kSamples = 16;  // per segment, for the arc-length table

// Centripetal knots: the square root of the distance between points.
float knotStep(Vec3 a, Vec3 b) { return std::max(std::sqrt(distance(a, b)), 1e-4f); }

Vec3 mix(Vec3 a, Vec3 b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Point at u in [0, 1] between p1 and p2 (Barry and Goldman's form).
Vec3 centripetal(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    // The 1e-4 floor in knotStep keeps coincident points from giving a zero knot gap, which mix
    // would divide by. At u = 0 the result is p1, at u = 1 it is p2, so neighbouring segments
    // meet.
    const float t0 = 0, t1 = knotStep(p0, p1), t2 = t1 + knotStep(p1, p2), t3 = t2 + knotStep(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
    const Vec3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
}

// Holds a reference, so the point vector must outlive it. An open curve needs at least two points,
// since at() reads two to mirror an end; callers check this first.
struct Curve {
    const std::vector<Vec3>& pts;
    bool closed;
    int segments() const {
        const int n = static_cast<int>(pts.size());
        return closed ? n : n - 1;
    }
    // Control point i; an open curve gets mirrored points past its ends.
    Vec3 at(int i) const {
        const int n = static_cast<int>(pts.size());
        // Adding n before the second modulo handles negative indices: with 4 points, i = -1 gives
        // 3.
        if (closed) return pts[static_cast<size_t>(((i % n) + n) % n)];
        if (i < 0) return pts[0] * 2.0f - pts[1];
        if (i >= n) return pts[static_cast<size_t>(n - 1)] * 2.0f - pts[static_cast<size_t>(n - 2)];
        return pts[static_cast<size_t>(i)];
    }
    Vec3 point(int seg, float u) const { return centripetal(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), u); }
};

}  // namespace

std::vector<Vec3> splinePolyline(const std::vector<Vec3>& points, bool closed, int perSegment) {
    if (points.size() < 2 || perSegment < 1) return points;
    const Curve c{points, closed};
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(c.segments() * perSegment + 1));
    for (int s = 0; s < c.segments(); ++s)
        for (int k = 0; k < perSegment; ++k) out.push_back(c.point(s, static_cast<float>(k) / perSegment));
    // The loops stop short of u = 1, so an open curve still lacks its last point. A closed one
    // ends where it began and doesn't repeat it: 3 points at 4 per segment give 9 open, 12 closed.
    if (!closed) out.push_back(points.back());
    return out;
}

std::vector<Vec3> Spline::worldPoints() const {
    std::vector<Vec3> out;
    if (usePointsFromChildren) {
        for (Transform* c : transform().children())
            if (c->gameObject().activeSelf()) out.push_back(c->position());
    } else {
        out.reserve(points.size());
        for (const Vec3& p : points) out.push_back(transform().transformPoint(p));
    }
    return out;
}

const Spline::Table& Spline::table() const {
    std::vector<Vec3> pts = worldPoints();
    // Comparing world points means that moving the transform or a child also triggers a rebuild.
    if (tableValid_ && pts == table_.pts) return table_;
    table_ = {};
    table_.pts = std::move(pts);
    tableValid_ = true;
    if (table_.pts.size() < 2) return table_;
    const Curve c{table_.pts, closed};
    table_.lengths.reserve(static_cast<size_t>(c.segments() * kSamples));
    for (int s = 0; s < c.segments(); ++s) {
        Vec3 prev = c.point(s, 0);
        for (int k = 1; k <= kSamples; ++k) {
            const Vec3 p = c.point(s, static_cast<float>(k) / kSamples);
            table_.total += distance(prev, p);
            // The total runs on across segments, so lengths never decrease and can be binary
            // searched.
            table_.lengths.push_back(table_.total);
            prev = p;
        }
    }
    return table_;
}

Vec3 Spline::pointAt(const Table& tb, float t) const {
    if (tb.pts.empty()) return transform().position();
    // With fewer than two points the lengths stay empty, so these returns must come before the
    // size() - 1 below.
    if (tb.pts.size() == 1 || tb.total <= 0) return tb.pts[0];
    const float target = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f) * tb.total;
    const size_t i =
        static_cast<size_t>(std::lower_bound(tb.lengths.begin(), tb.lengths.end(), target) - tb.lengths.begin());
    const size_t k = std::min(i, tb.lengths.size() - 1);
    const float before = k == 0 ? 0.0f : tb.lengths[k - 1];
    const float span = tb.lengths[k] - before;
    const float frac = span > 1e-6f ? std::clamp((target - before) / span, 0.0f, 1.0f) : 0.0f;
    // Entry k ends sample step k % 16 of segment k / 16: k = 20 with frac 0.5 gives segment 1, u =
    // 4.5 / 16.
    const int seg = static_cast<int>(k) / kSamples;
    const float u = (static_cast<float>(static_cast<int>(k) % kSamples) + frac) / kSamples;
    return Curve{tb.pts, closed}.point(seg, u);
}

Vec3 Spline::evaluate(float t) const { return pointAt(table(), t); }

Vec3 Spline::tangent(float t) const {
    const Table& tb = table();
    if (tb.total <= 0) return transform().forward();
    // A few centimetres either side, wrapping round a closed curve.
    const float h = std::min(0.05f / tb.total, 0.01f);
    float a = t - h, b = t + h;
    Vec3 pa, pb;
    // pointAt clamps its fraction, so wrapping has to happen here or the direction at the seam
    // would be one-sided.
    if (closed) {
        pa = pointAt(tb, a < 0 ? a + 1 : a);
        pb = pointAt(tb, b > 1 ? b - 1 : b);
    } else {
        pa = pointAt(tb, std::max(0.0f, a));
        pb = pointAt(tb, std::min(1.0f, b));
    }
    const Vec3 d = (pb - pa).normalized();
    return d.sqrMagnitude() > 0 ? d : transform().forward();
}

float Spline::length() const { return table().total; }

void SplineFollower::fixedUpdate() {
    Spline* s = spline.get();
    if (!s) return;
    const float len = s->length();
    if (len < 1e-4f) return;
    if (!std::isfinite(position)) position = 0;
    bool atEnd = false;
    // Dividing by length turns distance into a fraction: speed 5 for 0.02 s on a length of 20 adds
    // 0.005.
    float next = (s->closed ? position : std::clamp(position, 0.0f, 1.0f)) + speed * Time::deltaTime() / len;
    if (s->closed) {
        // Works both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        next -= std::floor(next);
    } else {
        atEnd = (speed > 0 && next >= 1.0f) || (speed < 0 && next <= 0.0f);
        next = std::clamp(next, 0.0f, 1.0f);
    }
    position = next;
    const Vec3 p = s->evaluate(position);
    // The direction is already reversed for negative speed, so the velocity below uses the
    // absolute value.
    const Vec3 along = s->tangent(position) * (speed < 0 ? -1.0f : 1.0f);
    const Quat r = faceAlong ? Quat::lookRotation(along) : transform().rotation();
    transform().setPositionAndRotation(p, r);
    // Carry the body too, so that it leaves the spline with the speed it had on it.
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setVelocity(along * std::abs(speed));
    // Released only after the final pose and velocity are set; later steps then return early.
    if (atEnd && releaseAtEnd) spline = nullptr;
}

PURSUIT_COMPONENT(Spline) {
    t.field("points", &Spline::points);
    t.field("closed", &Spline::closed);
    t.field("usePointsFromChildren", &Spline::usePointsFromChildren);
}

PURSUIT_COMPONENT(SplineFollower) {
    t.field("spline", &SplineFollower::spline);
    t.field("position", &SplineFollower::position);
    t.field("speed", &SplineFollower::speed);
    t.field("faceAlong", &SplineFollower::faceAlong);
    t.field("releaseAtEnd", &SplineFollower::releaseAtEnd);
}

}  // namespace engine
