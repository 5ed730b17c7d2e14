#include "engine/spline/spline.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 16;

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

struct Curve {
    std::vector<Vec3> pts;
    bool closed;
    int segments() const {
        int n = static_cast<int>(pts.size());
        return closed ? n : n - 1;
    }
    Vec3 at(int i) const {
        int n = static_cast<int>(pts.size());
        if (closed) return pts[static_cast<size_t>(((i % n) + n) % n)];
        return pts[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    }
    Vec3 point(int seg, float u) const { return catmullRom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), u); }
};

// Maps t in [0, 1] by arc length to a segment and a local parameter.
void locate(const Curve& c, float t, int& seg, float& u) {
    int segs = c.segments();
    std::vector<float> lengths;
    lengths.reserve(static_cast<size_t>(segs * kSamplesPerSegment));
    float total = 0;
    for (int s = 0; s < segs; ++s) {
        Vec3 prev = c.point(s, 0);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = c.point(s, static_cast<float>(k) / kSamplesPerSegment);
            total += distance(prev, p);
            lengths.push_back(total);
            prev = p;
        }
    }
    float target = std::clamp(t, 0.0f, 1.0f) * total;
    size_t i = 0;
    while (i + 1 < lengths.size() && lengths[i] < target) ++i;
    float before = i == 0 ? 0.0f : lengths[i - 1];
    float span = lengths.empty() ? 0.0f : lengths[i] - before;
    float frac = span > 1e-6f ? (target - before) / span : 0.0f;
    seg = static_cast<int>(i) / kSamplesPerSegment;
    u = (static_cast<float>(static_cast<int>(i) % kSamplesPerSegment) + frac) / kSamplesPerSegment;
}

}  // namespace

std::vector<Vec3> Spline::worldPoints() const {
    std::vector<Vec3> out;
    if (usePointsFromChildren) {
        for (Transform* c : transform().children()) out.push_back(c->position());
    } else {
        for (const Vec3& p : points) out.push_back(transform().transformPoint(p));
    }
    return out;
}

Vec3 Spline::evaluate(float t) const {
    Curve c{worldPoints(), closed};
    if (c.pts.empty()) return transform().position();
    if (c.pts.size() == 1) return c.pts[0];
    int seg;
    float u;
    locate(c, t, seg, u);
    return c.point(seg, u);
}

Vec3 Spline::tangent(float t) const {
    const float h = 0.002f;
    float a = std::max(0.0f, t - h), b = std::min(1.0f, t + h);
    Vec3 d = evaluate(b) - evaluate(a);
    return d.normalized();
}

float Spline::length() const {
    Curve c{worldPoints(), closed};
    if (c.pts.size() < 2) return 0;
    float total = 0;
    for (int s = 0; s < c.segments(); ++s) {
        Vec3 prev = c.point(s, 0);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = c.point(s, static_cast<float>(k) / kSamplesPerSegment);
            total += distance(prev, p);
            prev = p;
        }
    }
    return total;
}

void SplineFollower::fixedUpdate() {
    Spline* s = spline.get();
    if (!s) return;
    float len = s->length();
    if (len < 1e-4f) return;
    position += speed * Time::deltaTime() / len;
    if (position >= 1.0f) {
        if (s->closed) {
            position -= 1.0f;
        } else if (releaseAtEnd) {
            position = 1.0f;
            spline = nullptr;
            return;
        } else {
            position = 1.0f;
        }
    }
    Vec3 p = s->evaluate(position);
    Quat r = faceAlong ? Quat::lookRotation(s->tangent(position)) : transform().rotation();
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        // Carry the body too, so it leaves the spline with the speed it had on it.
        body->setVelocity(s->tangent(position) * speed);
    }
    transform().setPositionAndRotation(p, r);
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
