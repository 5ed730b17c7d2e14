/*
 * Turns a network of nodes and control points into evenly sampled centre lines and flat junction
 * patches, and answers where a point lies on them. Layout runs in stages that build on each other:
 * sample the roads, measure the arms round each node, size the junctions from the angles between
 * arms, level and trim the roads, and last draw the outlines from the trimmed ends. Roads and
 * junctions refer to each other by number, not by pointer. Point queries share a grid of sample
 * numbers built on first use, so samples must not change after the first query.
 */
#include "game/world/road_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/spline/spline.h"

namespace game::world {

using engine::Vec3;

namespace {

constexpr int kCurveDetail = 12;       // polyline points per control span before resampling
constexpr float kBlendLength = 40.0f;  // roads level out to their junction's height over this
constexpr float kArmProbe = 10.0f;     // how far out an arm's direction is measured
constexpr float kCellSize = 16.0f;     // of the nearest-sample index

Vec3 level(Vec3 v) { return {v.x, 0, v.z}; }

// Eased 0 to 1 as x goes from a to b; a quarter of the way gives 0.156, half way 0.5. An empty or
// reversed range becomes a hard step at a, which avoids dividing by zero.
float smoothstep(float a, float b, float x) {
    if (b <= a) return x < a ? 0.0f : 1.0f;
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Even steps along a polyline (the last point kept for an open line; a closed
// line gets whole steps round the loop).
std::vector<Vec3> resample(const std::vector<Vec3>& poly, bool closed, float step) {
    if (poly.size() < 2) return poly;
    std::vector<Vec3> pts = poly;
    // Repeating the first point gives the closing segment a length, so it is sampled like the
    // others.
    if (closed) pts.push_back(pts.front());
    std::vector<float> run;
    run.reserve(pts.size());
    run.push_back(0);
    for (size_t i = 1; i < pts.size(); ++i) run.push_back(run.back() + engine::distance(pts[i - 1], pts[i]));
    const float total = run.back();
    std::vector<Vec3> out;
    if (total <= 0) return pts;
    // The step is stretched or squeezed so that whole steps fit: 100 m at 1.5 m gives 67 steps of
    // about 1.493 m. A line shorter than half a step still gets one.
    const int steps = std::max(1, static_cast<int>(std::round(total / step)));
    const float h = total / static_cast<float>(steps);
    size_t seg = 1;
    // A closed line leaves out the sample at the full length, which would repeat the first one.
    const int count = closed ? steps : steps + 1;
    for (int k = 0; k < count; ++k) {
        const float target = std::min(total, h * static_cast<float>(k));
        while (seg + 1 < pts.size() && run[seg] < target) ++seg;
        const float span = run[seg] - run[seg - 1];
        const float f = span > 1e-6f ? (target - run[seg - 1]) / span : 0.0f;
        out.push_back(engine::lerpUnclamped(pts[seg - 1], pts[seg], f));
    }
    return out;
}

// Expects both ends to be valid nodes or both -1, which layOutRoads sees to before calling. The
// nodes become the first and last points of the spline, so an open road starts and ends on them.
std::vector<RoadSample> sampleRoad(const RoadNetworkDesc& desc, const RoadDesc& road, bool closed) {
    std::vector<Vec3> control;
    if (road.from >= 0) control.push_back(desc.nodes[static_cast<size_t>(road.from)]);
    control.insert(control.end(), road.points.begin(), road.points.end());
    if (road.to >= 0) control.push_back(desc.nodes[static_cast<size_t>(road.to)]);
    const std::vector<Vec3> pts = resample(engine::splinePolyline(control, closed, kCurveDetail), closed, desc.step);
    const int n = static_cast<int>(pts.size());
    std::vector<RoadSample> out(static_cast<size_t>(n));
    // Neighbour lookup past the ends: a loop carries on at its other end, an open road repeats its
    // end sample. The extra + n keeps the result positive for a negative i.
    auto wrap = [&](int i) {
        if (closed) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    float run = 0;
    for (int i = 0; i < n; ++i) {
        RoadSample& s = out[static_cast<size_t>(i)];
        s.position = pts[static_cast<size_t>(i)];
        if (i > 0) run += engine::distance(pts[static_cast<size_t>(i - 1)], s.position);
        s.distance = run;
        // The heading comes from the samples on both sides, flattened so that slopes do not tilt
        // the road's frame. Where the two coincide it falls back to a fixed direction, so right is
        // still a unit vector.
        Vec3 f = level(pts[static_cast<size_t>(wrap(i + 1))] - pts[static_cast<size_t>(wrap(i - 1))]).normalized();
        if (f.sqrMagnitude() == 0) f = Vec3::forward();
        s.forward = f;
        s.right = engine::cross(Vec3::up(), f);
    }
    // Signed curvature from the turn of the heading over a few samples either side.
    constexpr int kSpan = 3;
    // Needs the headings of the whole road, hence a second pass. Six steps of 1.5 m on a 160 m
    // bend turn about 0.056 rad over 9 m, giving 0.00625, or 1/160. Near an open end the window is
    // shorter, and the measured distance allows for that.
    for (int i = 0; i < n; ++i) {
        const RoadSample& a = out[static_cast<size_t>(wrap(i - kSpan))];
        const RoadSample& b = out[static_cast<size_t>(wrap(i + kSpan))];
        const float turn = std::asin(std::clamp(engine::cross(a.forward, b.forward).y, -1.0f, 1.0f));
        const float along = levelDistance(a.position, b.position);
        out[static_cast<size_t>(i)].curvature = along > 1e-3f ? turn / along : 0.0f;
    }
    return out;
}

// One end of an open road as seen from its node. The angle, atan2 of z over x, is what orders the
// arms round the node.
struct ArmProbe {
    int road;
    bool atStart;
    Vec3 outward;
    float angle;
};

// A point of an open road a given level distance out from one of its ends.
int sampleBeyond(const LaidRoad& r, Vec3 centre, float radius, bool fromStart) {
    // Walks inward from the chosen end and returns the first sample at least the radius away. A
    // road that does not get that far gives its opposite end, so the result is a valid index as
    // long as there are samples.
    const int n = static_cast<int>(r.samples.size());
    for (int k = 0; k < n; ++k) {
        const int i = fromStart ? k : n - 1 - k;
        if (levelDistance(r.samples[static_cast<size_t>(i)].position, centre) >= radius) return i;
    }
    return fromStart ? n - 1 : 0;
}

// The corner between two neighbouring mouths: a quadratic curve from the left
// corner of one arm to the right corner of the next, pulled toward the point
// where their kerb lines meet.
void addFillet(const JunctionArm& a, const JunctionArm& b, LaidJunction& j) {
    // Solves a.left - da * u = b.right - db * v, the crossing of the two kerb lines followed back
    // toward the junction. The determinant is the sine of the angle between the arms up to sign,
    // so at 0.05 or less (about 3 degrees) they count as parallel and the corner is straight.
    const Vec3 da = a.outward, db = b.outward;
    const Vec3 delta = b.right - a.left;
    const float det = -da.x * db.z + db.x * da.z;
    bool curved = std::abs(det) > 0.05f;
    Vec3 p{};
    if (curved) {
        const float u = (delta.x * db.z - db.x * delta.z) / det;
        const float v = (-da.x * delta.z + da.z * delta.x) / det;
        // The crossing is used only when it lies inward of both mouths and within two radii of
        // them; otherwise the curve would swing far outside the patch.
        curved = u > 0 && v > 0 && u < 2 * j.radius && v < 2 * j.radius;
        p = a.left - da * u;
    }
    constexpr int kSteps = 6;
    // Adds just the five inner points, t = 1/6 to 5/6. The caller adds a.left before them and the
    // next arm's right after them, so the corner's ends are not doubled.
    for (int k = 1; k < kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        Vec3 q = curved ? a.left * ((1 - t) * (1 - t)) + p * (2 * (1 - t) * t) + b.right * (t * t)
                        : engine::lerpUnclamped(a.left, b.right, t);
        q.y = j.centre.y;
        j.outline.push_back(q);
        j.cornerEdge.push_back(1);
    }
}

}  // namespace

// On a loop the gap between the last and first sample counts too: with samples up to 148.5 m and a
// gap of 1.5 m, 151 wraps to 1, and 149.25 falls half way between the last sample and the first.
RoadSample LaidRoad::at(float d) const {
    if (samples.empty()) return {};
    const float len = length();
    if (closed && samples.size() > 1) {
        const float loop = len + levelDistance(samples.back().position, samples.front().position);
        d = engine::mathf::repeat(d, loop);
    } else {
        d = std::clamp(d, 0.0f, len);
    }
    auto it = std::upper_bound(samples.begin(), samples.end(), d,
                               [](float v, const RoadSample& s) { return v < s.distance; });
    if (it == samples.begin()) return samples.front();
    const RoadSample& a = *(it - 1);
    // Past the last sample the partner is the first one, which closes a loop. An open road lands
    // here only at its full length, where the fraction is 0 and the last sample comes back
    // unchanged.
    const RoadSample& b = it == samples.end() ? samples.front() : *it;
    const float span = (it == samples.end() ? levelDistance(a.position, b.position) : b.distance - a.distance);
    const float f = span > 1e-6f ? std::clamp((d - a.distance) / span, 0.0f, 1.0f) : 0.0f;
    RoadSample s = a;
    s.position = engine::lerpUnclamped(a.position, b.position, f);
    // Blended headings are shorter than one in a bend, so the result is normalised and right is
    // rebuilt from it to stay square to forward.
    s.forward = engine::lerpUnclamped(a.forward, b.forward, f).normalized();
    s.right = engine::cross(Vec3::up(), s.forward);
    s.distance = d;
    s.curvature = a.curvature + (b.curvature - a.curvature) * f;
    return s;
}

// --- the nearest-sample index ---------------------------------------------------------

class RoadIndex {
public:
    // Stores road and sample numbers by 16 m ground cell. It keeps no reference to the layout, so
    // it stays valid when the layout is moved.
    explicit RoadIndex(const RoadLayout& layout) {
        for (size_t r = 0; r < layout.roads.size(); ++r)
            for (size_t i = 0; i < layout.roads[r].samples.size(); ++i)
                cells_[key(layout.roads[r].samples[i].position)].push_back({static_cast<int>(r), static_cast<int>(i)});
    }
    template <class Fn>
    void visit(Vec3 p, float radius, Fn&& fn) const {
        // Hands over the samples of each cell touched by the square round p, some of them farther
        // away than the radius; the caller has to check distances itself.
        const int x0 = cell(p.x - radius), x1 = cell(p.x + radius);
        const int z0 = cell(p.z - radius), z1 = cell(p.z + radius);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                auto it = cells_.find(pack(x, z));
                if (it == cells_.end()) continue;
                for (const auto& e : it->second) fn(e.first, e.second);
            }
    }

private:
    // Floor, not truncation, so that -0.5 falls in cell -1 and not in cell 0 with +0.5.
    static int cell(float v) { return static_cast<int>(std::floor(v / kCellSize)); }
    // x fills the upper 32 bits and z the lower. Going through unsigned stops a negative z from
    // spreading its sign bits over x.
    static long long pack(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }
    static long long key(Vec3 p) { return pack(cell(p.x), cell(p.z)); }
    std::unordered_map<long long, std::vector<std::pair<int, int>>> cells_;
};

// These are defined here because the unique_ptr member needs the complete RoadIndex type to
// destroy it, and the header only declares that.
RoadLayout::RoadLayout() = default;
RoadLayout::~RoadLayout() = default;
RoadLayout::RoadLayout(RoadLayout&&) noexcept = default;
RoadLayout& RoadLayout::operator=(RoadLayout&&) noexcept = default;

const RoadIndex& RoadLayout::index() const {
    if (!index_) index_ = std::make_unique<RoadIndex>(*this);
    return *index_;
}

RoadLayout::Nearest RoadLayout::nearest(Vec3 p, float radius) const {
    // Starts with road -1 and a huge distance, which is what the caller gets when nothing lies
    // within the radius. The search looks at whole centre lines, including the parts inside
    // junctions.
    Nearest best;
    index().visit(p, radius + kCellSize, [&](int r, int i) {
        const LaidRoad& road = roads[static_cast<size_t>(r)];
        const RoadSample& s = road.samples[static_cast<size_t>(i)];
        // Distance to the line through the sample, across the road, and along it
        // only past half a step, so that points between samples measure true.
        const Vec3 d = level(p - s.position);
        const float lateral = std::abs(engine::dot(d, s.right));
        // With a 1.5 m step, a point 3 m to the side and 0.5 m along measures 3, not 3.04, because
        // the first 0.75 m along is free.
        const float along = std::max(0.0f, std::abs(engine::dot(d, s.forward)) - 0.5f * step);
        const float dist = std::sqrt(lateral * lateral + along * along);
        if (dist < best.distance && dist <= radius) best = {r, i, dist, s.position.y};
    });
    return best;
}

int RoadLayout::junctionAt(Vec3 p) const {
    for (size_t k = 0; k < junctions.size(); ++k) {
        const LaidJunction& j = junctions[k];
        // A cheap distance test first, so that the outline is walked only for junctions close by.
        if (levelDistance(p, j.centre) > j.radius * 2) continue;
        // Even-odd test on the level outline.
        bool inside = false;
        const size_t n = j.outline.size();
        // Each edge crossed by a ray toward +x flips the answer. The z comparison leaves out edges
        // of constant z, so the division below it cannot be by zero.
        for (size_t a = 0, b = n - 1; a < n; b = a++) {
            const Vec3 pa = j.outline[a], pb = j.outline[b];
            if ((pa.z > p.z) != (pb.z > p.z) && p.x < (pb.x - pa.x) * (p.z - pa.z) / (pb.z - pa.z) + pa.x)
                inside = !inside;
        }
        if (inside) return static_cast<int>(k);
    }
    return -1;
}

bool RoadLayout::onRoad(Vec3 p, float margin) const {
    if (junctionAt(p) >= 0) return true;
    // Which road is nearest is not known yet, so the search reaches as far as the widest one
    // needs; the found road's own half width then decides.
    float widest = 0;
    for (const LaidRoad& r : roads) widest = std::max(widest, r.halfWidth());
    Nearest n = nearest(p, widest + margin);
    return n.road >= 0 && n.distance <= roads[static_cast<size_t>(n.road)].halfWidth() + margin;
}

float RoadLayout::totalLength() const {
    float sum = 0;
    for (const LaidRoad& r : roads) sum += r.length();
    return sum;
}

// --- laying out ------------------------------------------------------------------------

RoadLayout layOutRoads(const RoadNetworkDesc& desc) {
    RoadLayout out;
    out.step = desc.step;
    const int nodeCount = static_cast<int>(desc.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodeCount; };
    for (const RoadDesc& rs : desc.roads) {
        RoadDesc road = rs;
        // One bad end is enough to drop both, and the road is then laid as a loop through its
        // control points alone.
        if (!validNode(road.from) || !validNode(road.to)) road.from = road.to = -1;
        const bool closed = road.from < 0;
        // A loop needs two control points; a road between nodes has its two ends even with none.
        // Skipped roads leave no gap, so road numbers here can differ from those in the
        // description.
        if ((closed ? road.points.size() : road.points.size() + 2) < 2) continue;
        LaidRoad r;
        r.width = road.width;
        r.closed = closed;
        r.from = road.from;
        r.to = road.to;
        r.samples = sampleRoad(desc, road, closed);
        r.last = static_cast<int>(r.samples.size()) - 1;
        out.roads.push_back(std::move(r));
    }

    // Arms of every node, counter-clockwise seen from above.
    std::vector<std::vector<ArmProbe>> arms(static_cast<size_t>(nodeCount));
    for (size_t ri = 0; ri < out.roads.size(); ++ri) {
        const LaidRoad& r = out.roads[ri];
        if (r.closed) continue;
        for (bool atStart : {true, false}) {
            const int node = atStart ? r.from : r.to;
            const Vec3 c = desc.nodes[static_cast<size_t>(node)];
            // The direction is taken some way out, so a kink right at the node counts for little.
            // Short roads use 30% of their length: 20 m gives 6 m.
            const int i = sampleBeyond(r, c, std::min(kArmProbe, r.length() * 0.3f), atStart);
            Vec3 d = level(r.samples[static_cast<size_t>(i)].position - c).normalized();
            if (d.sqrMagnitude() == 0) d = atStart ? r.samples.front().forward : -r.samples.back().forward;
            arms[static_cast<size_t>(node)].push_back({static_cast<int>(ri), atStart, d, std::atan2(d.z, d.x)});
        }
    }
    std::vector<float> radius(static_cast<size_t>(nodeCount), 0.0f);
    for (int n = 0; n < nodeCount; ++n) {
        auto& list = arms[static_cast<size_t>(n)];
        std::sort(list.begin(), list.end(), [](const ArmProbe& a, const ArmProbe& b) { return a.angle < b.angle; });
        // A node with a single road gets no junction; its radius stays 0, and the road is neither
        // levelled nor trimmed there.
        if (list.size() < 2) continue;
        float half = 0;
        for (const ArmProbe& a : list) half = std::max(half, out.roads[static_cast<size_t>(a.road)].halfWidth());
        float r = half + 4.0f;
        for (size_t k = 0; k < list.size(); ++k) {
            // The last arm's gap goes round to the first, so the difference comes out negative
            // there and a full turn is added.
            float gap = list[(k + 1) % list.size()].angle - list[k].angle;
            if (gap <= 0) gap += 2 * engine::kPi;
            // Kerb lines of two equally wide roads meet half / tan(gap / 2) from the node. For 10
            // m roads at 90 degrees that gives 5 + 2.5 + 3 = 10.5 m, at 60 degrees about 14.2 m.
            // The cap at 170 degrees keeps the tangent positive for wide gaps.
            const float g = std::min(gap, 170.0f * engine::kDeg2Rad);
            r = std::max(r, half / std::tan(g * 0.5f) + 0.5f * half + 3.0f);
        }
        radius[static_cast<size_t>(n)] = r;
    }

    // Roads level out to the height of the junctions they meet, and stop at
    // their edge.
    const float step = desc.step;
    for (LaidRoad& r : out.roads) {
        if (r.closed) continue;
        for (bool atStart : {true, false}) {
            const int node = atStart ? r.from : r.to;
            const float rad = radius[static_cast<size_t>(node)];
            if (rad <= 0) continue;
            const Vec3 c = desc.nodes[static_cast<size_t>(node)];
            const float len = r.length();
            for (RoadSample& s : r.samples) {
                const float along = atStart ? s.distance : len - s.distance;
                // With a radius of 10.5 m and a 1.5 m step the road is flat for 13.5 m, half
                // blended at 33.5 m and back to its own height at 53.5 m. The flat part reaches
                // past the mouth, so road and patch meet level. Only heights change; the stored
                // distances stay as measured.
                const float w = smoothstep(rad + 2 * step, rad + 2 * step + kBlendLength, along);
                s.position.y = c.y + (s.position.y - c.y) * w;
            }
            const int i = sampleBeyond(r, c, rad, atStart);
            if (atStart)
                r.first = i;
            else
                r.last = i;
        }
        // When two junctions overlap on a short road the ends cross; one sample is kept so that
        // first and last remain a usable range.
        if (r.last < r.first) r.last = r.first;
    }

    for (int n = 0; n < nodeCount; ++n) {
        const auto& list = arms[static_cast<size_t>(n)];
        if (list.size() < 2) continue;
        LaidJunction j;
        j.node = n;
        j.centre = desc.nodes[static_cast<size_t>(n)];
        j.radius = radius[static_cast<size_t>(n)];
        for (const ArmProbe& p : list) {
            const LaidRoad& r = out.roads[static_cast<size_t>(p.road)];
            // The mouth sits on the road's own trimmed sample, not at the exact radius, so the
            // patch starts where the road stops.
            const RoadSample& s = r.samples[static_cast<size_t>(p.atStart ? r.first : r.last)];
            JunctionArm a;
            a.road = p.road;
            a.atStart = p.atStart;
            a.outward = p.atStart ? s.forward : -s.forward;
            const Vec3 side = engine::cross(Vec3::up(), a.outward) * r.halfWidth();
            a.right = s.position + side;
            a.left = s.position - side;
            a.right.y = a.left.y = j.centre.y;
            j.arms.push_back(a);
        }
        // Each arm adds its right and left corners and five curve points, so four arms give 28.
        // The flag describes the edge that starts at its point: 0 from right to left across the
        // mouth, 1 from there round to the next arm. This relies on the arms still being in angle
        // order.
        for (size_t k = 0; k < j.arms.size(); ++k) {
            j.outline.push_back(j.arms[k].right);
            j.cornerEdge.push_back(0);
            j.outline.push_back(j.arms[k].left);
            j.cornerEdge.push_back(1);
            addFillet(j.arms[k], j.arms[(k + 1) % j.arms.size()], j);
        }
        out.junctions.push_back(std::move(j));
    }
    return out;
}

}  // namespace game::world
