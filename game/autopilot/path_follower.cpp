#include "game/autopilot/path_follower.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/handling.h"
#include "engine/vehicle/wheel_collider.h"

namespace game::autopilot {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kCornerMargin = 0.72f;  // share of the tyres' grip it corners on
constexpr float kBrakeMargin = 0.6f;    // share of it it brakes on
constexpr int kSmoothing = 3;           // points either side averaged (rounds junction corners)
constexpr int kCurveSpan = 4;           // points either side a bend is measured over
constexpr size_t kSearchAhead = 80;     // points looked through for the car's place
constexpr float kLost = 12;             // metres off the expected place: look along the whole way
constexpr float kTurnRoundAt = 100;     // degrees to the aim point that mean the way leads back
constexpr float kTurnedAt = 45;
constexpr float kTurnKmh = 16;
constexpr float kMostCut = 0.8f;                 // metres a bend's inside may be cut
constexpr float kCastHeights[] = {0.35f, 0.8f};  // above the kerbs, below a car's roof
constexpr float kCastStep = 8;                   // metres of way per ray
constexpr float kCastFrom = 0.5f;                // the rays start inside the car (it does not count)
constexpr float kRampUp = 0.985f;                // a slope steeper than the roads': a stunt ramp, in the way

std::vector<Vec3> smoothed(const std::vector<Vec3>& in) {
    const int n = static_cast<int>(in.size());
    std::vector<Vec3> out(in.size());
    for (int i = 0; i < n; ++i) {
        const int span = std::min({kSmoothing, i, n - 1 - i});
        Vec3 sum{};
        for (int k = -span; k <= span; ++k) sum = sum + in[static_cast<size_t>(i + k)];
        out[static_cast<size_t>(i)] = sum / static_cast<float>(2 * span + 1);
    }
    return out;
}

}  // namespace

CarLimits CarLimits::of(const engine::CarController& car) {
    CarLimits out;
    const engine::HandlingParams& h = engine::handlingFor(engine::vehicle_settings::handlingPreset());
    const float grip = std::min(car.tuning.gripFront, car.tuning.gripRear);
    out.lateral = kGravity * h.grip * grip * kCornerMargin;
    out.braking = kGravity * h.longGrip * grip * kBrakeMargin;
    float front = -1e9f, back = 1e9f;
    for (const engine::WheelCollider* w : car.wheels()) {
        const float z = car.transform().inverseTransformPoint(w->transform().position()).z;
        front = std::max(front, z), back = std::min(back, z);
    }
    if (front > back + 1) out.wheelBase = front - back;
    return out;
}

void PathFollower::setPath(std::vector<Vec3> points) {
    points_ = smoothed(points);
    const size_t n = points_.size();
    run_.assign(n, 0);
    curve_.assign(n, 0);
    for (size_t i = 1; i < n; ++i) run_[i] = run_[i - 1] + flatDistance(points_[i - 1], points_[i]);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i >= kCurveSpan ? i - kCurveSpan : 0, b = std::min(n - 1, i + kCurveSpan);
        Vec3 d1 = points_[i] - points_[a], d2 = points_[b] - points_[i];
        d1.y = d2.y = 0;
        const float l1 = d1.magnitude(), l2 = d2.magnitude();
        if (l1 < 0.5f || l2 < 0.5f) continue;
        const float turn = std::atan2(engine::cross(d1, d2).y, engine::dot(d1, d2));
        curve_[i] = std::abs(turn) / ((l1 + l2) * 0.5f);
    }
    progress_ = 0;
    turning_ = false;
}

size_t PathFollower::nearestAhead(Vec3 at) {
    auto search = [&](size_t from, size_t to) {
        size_t best = from;
        for (size_t i = from; i < to; ++i)
            if (flatDistance(points_[i], at) < flatDistance(points_[best], at)) best = i;
        return best;
    };
    size_t i = search(progress_, std::min(points_.size(), progress_ + kSearchAhead));
    if (flatDistance(points_[i], at) > kLost) i = search(0, points_.size());
    progress_ = i;
    return i;
}

Vec3 PathFollower::pointAlong(float distance, float lateral) const {
    const auto it = std::lower_bound(run_.begin(), run_.end(), distance);
    size_t b = static_cast<size_t>(
        std::clamp<std::ptrdiff_t>(it - run_.begin(), 1, static_cast<std::ptrdiff_t>(run_.size()) - 1));
    const size_t a = b - 1;
    const float span = run_[b] - run_[a];
    const float f = span > 1e-4f ? std::clamp((distance - run_[a]) / span, 0.0f, 1.0f) : 0.0f;
    Vec3 dir = points_[b] - points_[a];
    dir.y = 0;
    const Vec3 right = dir.sqrMagnitude() > 1e-6f ? engine::cross(Vec3::up(), dir.normalized()) : Vec3{};
    return engine::lerpUnclamped(points_[a], points_[b], f) + right * lateral;
}

PathFollower::Command PathFollower::follow(const Drive& d, const CarLimits& limits, float topKmh, float endKmh,
                                           float lateral) {
    Command c;
    if (empty()) return c;
    const Vec3 me = d.transform.position();
    const size_t i = nearestAhead(me);
    offPath_ = flatDistance(points_[i], me);
    // The car's place along the way, between points.
    float here = run_[i];
    if (i + 1 < points_.size()) {
        Vec3 seg = points_[i + 1] - points_[i], rel = me - points_[i];
        seg.y = rel.y = 0;
        const float len = seg.magnitude();
        if (len > 1e-4f) here += std::clamp(engine::dot(rel, seg / len), 0.0f, len);
    }
    here_ = here;
    const float total = run_.back();
    c.remaining = std::max(0.0f, total - here);
    const float v = std::max(d.kmh, 0.0f) / 3.6f;
    float lookahead = std::clamp(6 + 0.55f * v, 7.0f, 40.0f);
    // Steering at a far point cuts the inside of a bend by about L² / 8R: not
    // past the kerb.
    float sharpest = 0;
    for (size_t j = i; j < points_.size() && run_[j] - here < lookahead; ++j) sharpest = std::max(sharpest, curve_[j]);
    if (sharpest > 1e-4f) lookahead = std::clamp(std::sqrt(8 * kMostCut / sharpest), 7.0f, lookahead);
    c.aim = pointAlong(std::min(here + lookahead, total), lateral);
    const float off = angleTo(d.transform, c.aim);

    if (std::abs(off) > kTurnRoundAt && c.remaining > 8) turning_ = true;
    if (turning_ && std::abs(off) < kTurnedAt) turning_ = false;
    c.turning = turning_;
    if (turning_) {
        c.steer = off > 0 ? 1.0f : -1.0f;
        c.kmh = kTurnKmh;
        return c;
    }
    // Pure pursuit: the arc through the aim point, as a wheel angle, as a share of the lock.
    const float reach = std::max(flatDistance(me, c.aim), 1.0f);
    const float curvature = 2 * std::sin(off * engine::kDeg2Rad) / reach;
    const float wheel = std::atan(curvature * limits.wheelBase) * engine::kRad2Deg;
    const float lock = std::max(d.car.steerLock(v), 1.0f);
    c.steer = std::clamp(wheel / lock, -1.0f, 1.0f);

    c.kmh = std::min(topKmh / 3.6f, fastestFrom(v, limits, endKmh)) * 3.6f;
    return c;
}

float PathFollower::fastestFrom(float speed, const CarLimits& limits, float endKmh) const {
    if (empty()) return speed;
    float fastest = 1e9f;
    const float horizon = speed * speed / (2 * limits.braking) + 30;
    for (size_t j = progress_; j < points_.size() && run_[j] - here_ < horizon; ++j) {
        const float bend = std::sqrt(limits.lateral / std::max(curve_[j], 1e-4f));
        const float gap = std::max(0.0f, run_[j] - here_ - 3);
        fastest = std::min(fastest, std::sqrt(bend * bend + 2 * limits.braking * gap));
    }
    const float end = endKmh / 3.6f;
    return std::min(fastest, std::sqrt(end * end + 2 * limits.braking * std::max(0.0f, run_.back() - here_)));
}

float PathFollower::lateralOf(Vec3 point) const {
    if (empty()) return 0;
    size_t best = 0;
    for (size_t i = 1; i < points_.size(); ++i)
        if (flatDistance(points_[i], point) < flatDistance(points_[best], point)) best = i;
    const size_t a = best + 1 < points_.size() ? best : best - 1;
    Vec3 dir = points_[a + 1] - points_[a], rel = point - points_[best];
    dir.y = rel.y = 0;
    if (dir.sqrMagnitude() < 1e-6f) return 0;
    return engine::dot(rel, engine::cross(Vec3::up(), dir.normalized()));
}

float PathFollower::hazardAhead(float lateral, float reach, float halfWidth) const {
    float nearest = reach;
    if (hazards_.empty() || empty()) return nearest;
    for (const Hazard& h : hazards_) {
        // Where along the way ahead it lies, and how far to the side.
        size_t best = points_.size();
        float bestDistance = 1e9f;
        for (size_t i = progress_; i < points_.size() && run_[i] <= here_ + reach + h.radius; ++i) {
            const float dist = flatDistance(points_[i], h.at);
            if (dist < bestDistance) bestDistance = dist, best = i;
        }
        if (best >= points_.size() || bestDistance > h.radius + halfWidth + std::abs(lateral) + 2) continue;
        const size_t a = best + 1 < points_.size() ? best : best - 1;
        Vec3 dir = points_[a + 1] - points_[a], rel = h.at - points_[best];
        dir.y = rel.y = 0;
        if (dir.sqrMagnitude() < 1e-6f) continue;
        dir = dir.normalized();
        const float side = engine::dot(rel, engine::cross(Vec3::up(), dir));
        if (std::abs(side - lateral) > h.radius + halfWidth) continue;
        const float along = run_[best] + engine::dot(rel, dir) - here_;
        if (along < -h.radius) continue;  // passed
        nearest = std::min(nearest, std::max(0.0f, along - h.radius));
    }
    return nearest;
}

float PathFollower::clearAhead(float lateral, float reach, float halfWidth, const engine::GameObject* self,
                               const engine::GameObject* ignore) const {
    if (empty()) return reach;
    reach = hazardAhead(lateral, reach, halfWidth);
    const float end = std::min(here_ + kCastFrom + reach, run_.back());
    float free = 0;
    for (float a = here_ + kCastFrom; a < end; a += kCastStep) {
        const float b = std::min(a + kCastStep, end);
        float first = -1;
        for (float side : {-halfWidth, 0.0f, halfWidth})
            for (float height : kCastHeights) {
                const Vec3 from = pointAlong(a, lateral + side) + Vec3::up() * height;
                const Vec3 to = pointAlong(b, lateral + side) + Vec3::up() * height;
                const float hit = freeAlong(from, to, self, ignore, kRampUp);
                if (hit >= 0 && (first < 0 || hit < first)) first = hit;
            }
        if (first >= 0) return free + first;
        free += b - a;
    }
    return reach;
}

float PathFollower::clearestLateral(float current, float preferred, float room, float reach,
                                    const engine::GameObject* self, const engine::GameObject* ignore) const {
    // Free way first; then as little sideways work as will do. The free way is
    // at most `reach`, so a lateral whose best possible score cannot beat the
    // best so far is not cast for at all: the likeliest lanes go first, and on
    // an open road one lane's rays settle it. Ties go to the leftmost lateral.
    struct Candidate {
        int k;
        float penalty;  // for the order only
    };
    const int steps = static_cast<int>(std::floor(room));
    std::vector<Candidate> candidates;
    candidates.reserve(static_cast<size_t>(2 * steps + 1));
    for (int k = -steps; k <= steps; ++k) {
        const float lateral = static_cast<float>(k);
        candidates.push_back({k, std::abs(lateral - current) * 0.4f + std::abs(lateral - preferred) * 0.6f});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.penalty < b.penalty; });
    float best = current, bestScore = -1e9f;
    int bestK = 0;
    bool found = false;
    for (const Candidate& c : candidates) {
        const float lateral = static_cast<float>(c.k);
        auto scoreOf = [&](float free) {
            return free - std::abs(lateral - current) * 0.4f - std::abs(lateral - preferred) * 0.6f;
        };
        const float bound = scoreOf(reach);
        if (found && (bound < bestScore || (bound == bestScore && c.k > bestK))) continue;
        const float score = scoreOf(clearAhead(lateral, reach, 1.3f, self, ignore));
        if (!found || score > bestScore || (score == bestScore && c.k < bestK)) {
            found = true;
            bestScore = score, best = lateral, bestK = c.k;
        }
    }
    return best;
}

}  // namespace game::autopilot
