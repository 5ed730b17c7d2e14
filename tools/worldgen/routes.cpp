/*
 * Turns a laid-out road network into points to drive along or place things at. Distances run along
 * a road's samples, and only the trimmed part between its `first` and `last` sample counts, so
 * junctions stay out of the sums. A loop's legs are walked in order by loopPoints, which stamps
 * each point with its metres round the loop; rotated then picks a start by that stamp, with the
 * total that loopLength gives. quietStretch and SpotBook judge single spots: one by the road's
 * shape, the other by what is already placed.
 */
#include "tools/worldgen/routes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace worldgen {

engine::Vec3 yawEuler(engine::Vec3 forward) { return {0, static_cast<float>(num(game::world::yawOf(forward))), 0}; }

Json resetPoints(const game::world::RoadLayout& roads, float margin, float spacing,
                 const std::function<float(int)>& lane) {
    Node group("ResetPoints");
    group.tag("Path1");
    int k = 0;
    for (size_t r = 0; r < roads.roads.size(); ++r) {
        const game::world::LaidRoad& lr = roads.roads[r];
        const float a = lr.samples[static_cast<size_t>(lr.first)].distance;
        const float b = lr.samples[static_cast<size_t>(lr.last)].distance;
        // A road no longer than twice the margin gets no point at all. The counter `k` runs on
        // across roads, so the names stay unique.
        for (float d = a + margin; d < b - margin; d += spacing) {
            const auto s = lr.at(d);
            Node p("Point" + std::to_string(k++));
            p.at(s.position + s.right * lane(static_cast<int>(r)), yawEuler(s.forward));
            group.child(std::move(p));
        }
    }
    return group.release();
}

using engine::Vec3;
using game::world::LaidRoad;
using game::world::RoadLayout;

namespace {

float trimmedStart(const LaidRoad& r) { return r.samples[static_cast<size_t>(r.first)].distance; }
float trimmedEnd(const LaidRoad& r) { return r.samples[static_cast<size_t>(r.last)].distance; }

// Where the lane into a junction meets the lane out of it, for a turn: a car
// that runs point to point then keeps inside the junction's patch.
std::optional<RoutePoint> laneCorner(const RoutePoint& in, const RoutePoint& out) {
    // Level cross product; for unit vectors it is the sine of the angle between them, so the 0.25
    // below means about 14.5 degrees.
    auto cross2 = [](Vec3 u, Vec3 v) { return u.x * v.z - u.z * v.x; };
    const float turn = cross2(in.forward, out.forward);
    if (std::abs(turn) < 0.25f) return std::nullopt;  // nearly straight on
    const Vec3 gap = out.position - in.position;
    // Solves for how far to drive along `in` until the line of `out` is met. From (0, 0) facing +z
    // to an exit at (10, 10) facing +x: turn is -1, the gap's product is -10, so t is 10 and the
    // corner lies at x 0, z 10.
    const float t = cross2(gap, out.forward) / turn;
    // Lanes that meet behind the car, or far beyond the gap, would send it on a detour, so no
    // corner is given.
    if (t <= 0 || t > game::world::levelDistance(in.position, out.position) * 1.5f) return std::nullopt;
    RoutePoint p = in;
    p.position = in.position + in.forward * t;
    p.position.y = (in.position.y + out.position.y) * 0.5f;
    p.forward = (in.forward + out.forward).normalized();
    return p;
}

}  // namespace

float loopLength(const RoadLayout& roads, const Loop& loop) {
    float sum = 0;
    for (const Leg& leg : loop) {
        const LaidRoad& r = roads.roads[static_cast<size_t>(leg.road)];
        sum += trimmedEnd(r) - trimmedStart(r);
    }
    return sum;
}

std::vector<RoutePoint> loopPoints(const RoadLayout& roads, const Loop& loop, float spacing, float lateral,
                                   bool throughJunctions) {
    std::vector<RoutePoint> out;
    float along = 0, next = 0;  // `next`: where in the coming leg the next point falls
    for (size_t k = 0; k < loop.size(); ++k) {
        const Leg& leg = loop[k];
        const LaidRoad& r = roads.roads[static_cast<size_t>(leg.road)];
        const float a = trimmedStart(r), b = trimmedEnd(r), length = b - a;
        auto pointAt = [&](float d) {
            const float at = leg.forward ? a + d : b - d;
            const auto s = r.at(at);
            const Vec3 fwd = leg.forward ? s.forward : -s.forward;
            // Taken from the direction of travel, not from the road, so a leg driven backwards
            // keeps to its own right-hand side.
            const Vec3 right = engine::cross(Vec3::up(), fwd);
            return RoutePoint{s.position + right * lateral, fwd, leg.road, at, along + d};
        };
        float d = throughJunctions ? 0 : next;
        for (; d <= length; d += spacing) out.push_back(pointAt(d));
        // Carries the remainder over so spacing stays even across legs. With spacing 10 and a leg
        // of 25, points fall at 0, 10 and 20, d stops at 30, and the next leg starts at 5. A leg
        // shorter than the carry gets no point.
        next = d - length;
        if (throughJunctions) {
            // `d - spacing` is the last point placed; the far mouth is added only if that point
            // lies more than 3 m short of it.
            if (d - spacing < length - 3) out.push_back(pointAt(length));
            // The modulo joins the last leg to the first, so the closing turn gets its corner too.
            const Leg& then = loop[(k + 1) % loop.size()];
            const LaidRoad& nr = roads.roads[static_cast<size_t>(then.road)];
            const auto s = nr.at(then.forward ? trimmedStart(nr) : trimmedEnd(nr));
            const Vec3 fwd = then.forward ? s.forward : -s.forward;
            const RoutePoint exit{s.position + engine::cross(Vec3::up(), fwd) * lateral, fwd, then.road, 0, 0};
            if (auto corner = laneCorner(out.back(), exit)) out.push_back(*corner);
        }
        along += length;
    }
    return out;
}

std::vector<RoutePoint> rotated(const std::vector<RoutePoint>& points, float along, float total) {
    if (points.empty() || total <= 0) return points;
    const float target = engine::mathf::repeat(along, total);
    // Distance round the loop, either way.
    auto apart = [&](float a) {
        // The shorter way round: in a loop of 100 m, points at 1 and 98 are 3 m apart, not 97.
        const float d = std::abs(a - target);
        return std::min(d, total - d);
    };
    size_t start = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (apart(points[i].along) < apart(points[start].along)) start = i;
    std::vector<RoutePoint> out(points.begin() + static_cast<long>(start), points.end());
    out.insert(out.end(), points.begin(), points.begin() + static_cast<long>(start));
    return out;
}

bool quietStretch(const RoadLayout& roads, RoadSpot spot, float before, float after, bool loose) {
    // Bend limits are one over the radius: 200 m when loose, otherwise 350 m.
    const float bend = loose ? 1.0f / 200 : 1.0f / 350, rise = loose ? 4.0f : 2.5f;
    const LaidRoad& r = roads.roads[static_cast<size_t>(spot.road)];
    if (spot.distance - before < trimmedStart(r) + 15 || spot.distance + after > trimmedEnd(r) - 15) return false;
    const auto here = r.at(spot.distance);
    for (float d = -before; d <= after; d += 3) {
        const auto s = r.at(spot.distance + d);
        if (std::abs(s.curvature) > bend || std::abs(s.position.y - here.position.y) > rise) return false;
        if (std::abs(engine::dot(s.forward, here.forward)) < (loose ? 0.97f : 0.99f)) return false;
    }
    return true;
}

bool SpotBook::free(RoadSpot spot, float before, float after) const {
    // Spans that only touch do not clash: with 40 to 60 taken, a spot at 70 reaching 10 back is
    // still free.
    for (const Span& s : taken_)
        if (s.road == spot.road && spot.distance + after > s.from && spot.distance - before < s.to) return false;
    return true;
}

// Takes the span without checking it; ask free() first with the same reach.
void SpotBook::take(RoadSpot spot, float before, float after) {
    taken_.push_back({spot.road, spot.distance - before, spot.distance + after});
}

}  // namespace worldgen
