/*
 * Turns control points into a road mesh. roadPath fits a smooth curve and resamples it evenly,
 * storing position, level tangent and right vector for each distance. road then describes every
 * part, from asphalt to skirts, as a band between two sideways offsets, and RoadWriter cuts each
 * band at the path's samples and writes one quad per piece. Everything is placed by distance along
 * the path, so the parts follow the same curve.
 */
#include "engine/render/road_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"

namespace engine::meshes {
namespace {

Vec3 level(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }

// Centripetal Catmull-Rom between p1 and p2 (no cusps or loops on uneven spacing).
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // Knots are spaced by the square root of the distance: points 9 m apart get a spacing of 3.
    // The floor keeps coinciding points from causing a division by zero.
    auto knot = [](float ti, Vec3 a, Vec3 b) { return ti + std::sqrt(std::max(distance(a, b), 1e-4f)); };
    float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    float u = t1 + (t2 - t1) * t;
    // Three rounds of linear blends. At u = t1 the result is exactly p1 and at t2 exactly p2, so
    // the curve passes through the control points.
    Vec3 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    Vec3 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    Vec3 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    Vec3 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    Vec3 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

}  // namespace

RoadPath roadPath(const std::vector<Vec3>& input, bool closed, float step) {
    RoadPath path;
    path.closed = closed;
    std::vector<Vec3> pts;
    for (Vec3 p : input)
        if (pts.empty() || distance(pts.back(), p) > 1e-3f) pts.push_back(p);
    // A loop given with its first point repeated at the end would otherwise get a segment of no
    // length.
    if (closed && pts.size() > 2 && distance(pts.front(), pts.back()) < 1e-3f) pts.pop_back();
    // Fewer than two distinct points give an empty path, for which road returns an empty mesh.
    if (pts.size() < 2) return path;
    step = std::max(step, 0.05f);

    // Dense curve first, then resampled by arc length.
    size_t n = pts.size();
    size_t segments = closed ? n : n - 1;
    // Neighbour lookup that accepts indices outside the list. A loop wraps, so -1 of 5 points is
    // point 4; an open road mirrors its end, so points at x = 0 and 10 give -10 before the start.
    auto at = [&](long i) {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        if (i < 0) return pts[0] * 2.0f - pts[1];
        if (i >= static_cast<long>(n)) return pts[n - 1] * 2.0f - pts[n - 2];
        return pts[static_cast<size_t>(i)];
    };
    std::vector<Vec3> dense;
    for (size_t s = 0; s < segments; ++s) {
        auto i = static_cast<long>(s);
        float len = distance(at(i), at(i + 1));
        // Four dense points per step: a 10 m segment at step 1 gets 40, so straight chords measure
        // the arc length closely.
        int sub = std::max(2, static_cast<int>(std::ceil(len / (step * 0.25f))));
        for (int k = 0; k < sub; ++k)
            dense.push_back(
                catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / static_cast<float>(sub)));
    }
    // The loop above stops short of each segment's end, so the final point is added here.
    dense.push_back(closed ? pts[0] : pts[n - 1]);
    std::vector<float> denseDist(dense.size(), 0.0f);
    for (size_t i = 1; i < dense.size(); ++i) denseDist[i] = denseDist[i - 1] + distance(dense[i - 1], dense[i]);
    float total = denseDist.back();
    // The step is adjusted to fit a whole number of spans: 10.4 m at step 1 becomes 10 spans of
    // 1.04 m.
    int count = std::max(1, static_cast<int>(std::round(total / step)));
    // Since d only grows, j only moves forward and the dense curve is walked once.
    size_t j = 0;
    for (int k = 0; k <= count; ++k) {
        float d = total * static_cast<float>(k) / static_cast<float>(count);
        while (j + 2 < dense.size() && denseDist[j + 1] < d) ++j;
        float span = std::max(denseDist[j + 1] - denseDist[j], 1e-6f);
        path.positions.push_back(lerp(dense[j], dense[j + 1], (d - denseDist[j]) / span));
        path.distances.push_back(d);
    }
    size_t m = path.positions.size();
    for (size_t i = 0; i < m; ++i) {
        Vec3 prev, next;
        // Both ends of a loop use samples m - 2 and 1, so they get the same tangent and right and
        // the edges meet at the seam.
        if (closed) {
            // The last sample repeats the first; neighbours wrap past it.
            prev = path.positions[i == 0 ? m - 2 : i - 1];
            next = path.positions[i == m - 1 ? 1 : i + 1];
        } else {
            prev = path.positions[i == 0 ? 0 : i - 1];
            next = path.positions[i == m - 1 ? m - 1 : i + 1];
        }
        Vec3 t = level(next - prev);
        // A unit vector has a squared length of 1, so less than 0.5 means there was no level
        // direction to take.
        if (t.sqrMagnitude() < 0.5f) t = Vec3::forward();
        path.tangents.push_back(t);
        path.rights.push_back(cross(Vec3::up(), t).normalized());
    }
    return path;
}

void RoadPath::sample(float d, Vec3& position, Vec3& tangent, Vec3& right) const {
    if (positions.empty()) {
        position = {}, tangent = Vec3::forward(), right = Vec3::right();
        return;
    }
    float len = length();
    // bendRadius may ask beyond either end: on a 100 m loop -4 reads as 96, on an open road as 0.
    d = closed && len > 0 ? mathf::repeat(d, len) : std::clamp(d, 0.0f, len);
    auto it = std::upper_bound(distances.begin(), distances.end(), d);
    // The last sample at or before d. At the very end k equals i, the span is 0 and the last
    // sample is returned as it is.
    size_t i = it == distances.begin() ? 0 : static_cast<size_t>(it - distances.begin()) - 1;
    size_t k = std::min(i + 1, positions.size() - 1);
    float span = distances[k] - distances[i];
    float t = span > 1e-6f ? (d - distances[i]) / span : 0.0f;
    position = lerpUnclamped(positions[i], positions[k], t);
    tangent = lerpUnclamped(tangents[i], tangents[k], t).normalized();
    right = lerpUnclamped(rights[i], rights[k], t).normalized();
}

float RoadPath::bendRadius(float d) const {
    constexpr float kSpan = 4.0f;
    Vec3 p, ta, tb, r;
    sample(d - kSpan, p, ta, r);
    sample(d + kSpan, p, tb, r);
    // Rounding can push the dot product of unit vectors just past 1, where acos has no result.
    float turn = std::acos(std::clamp(dot(ta, tb), -1.0f, 1.0f));
    // Radius is arc length over angle: 8 m turning by 0.1 rad gives 80 m. The tangents are level,
    // so crests and dips do not count.
    return turn > 1e-4f ? 2.0f * kSpan / turn : 1e9f;
}

namespace {

class RoadWriter {
public:
    RoadWriter(const RoadPath& path, Mesh& mesh, float width) : path_(path), b_(mesh), width_(width) {}

    // A band between two offsets from the centre (right positive) at heights
    // above the road, from distance s0 to s1, facing `side` (0 up, -1/+1 a wall
    // facing left/right).
    void band(float s0, float s1, float o0, float y0, float o1, float y1, Color color, int side = 0) {
        std::vector<float> cuts{s0};
        const auto& ds = path_.distances;
        // Cuts at every path sample strictly inside the band: with samples each metre, 0.5 to 2.2
        // is cut at 1 and 2. The margin avoids slivers at the ends.
        for (auto it = std::upper_bound(ds.begin(), ds.end(), s0 + 1e-4f); it != ds.end() && *it < s1 - 1e-4f; ++it)
            cuts.push_back(*it);
        cuts.push_back(s1);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) piece(cuts[i], cuts[i + 1], o0, y0, o1, y1, color, side);
    }

private:
    Vec3 at(float s, float o, float y, Vec3* right = nullptr) const {
        Vec3 p, t, r;
        path_.sample(s, p, t, r);
        if (right) *right = r;
        return p + r * o + Vec3{0, y, 0};
    }

    void piece(float s0, float s1, float o0, float y0, float o1, float y1, Color color, int side) {
        Vec3 r0, r1;
        Vec3 a = at(s0, o0, y0, &r0), b = at(s0, o1, y1), c = at(s1, o1, y1, &r1), d = at(s1, o0, y0);
        Vec3 want = side == 0 ? Vec3::up() : (r0 + r1) * (0.5f * static_cast<float>(side));
        // Callers may give the offsets in either order. Swapping both pairs reverses the winding,
        // and the offsets are swapped too so that the texture coordinates stay with their corners.
        if (dot(faceNormal(a, b, c), want) < 0) {
            std::swap(a, b);
            std::swap(c, d);
            std::swap(o0, o1);
        }
        Vec3 n = faceNormal(a, b, c);
        // A piece without area has no usable normal and is left out, such as the inner face of a
        // kerb of height 0.
        if (n.sqrMagnitude() < 0.5f) return;
        // Across an 8 m road u runs from 0 at -4 to 1 at +4, and v grows by 1 every 8 m.
        auto uv = [&](float s, float o) { return Vec2{o / width_ + 0.5f, s / width_}; };
        uint32_t ia = b_.vertex(a, n, uv(s0, o0), color), ib = b_.vertex(b, n, uv(s0, o1), color);
        uint32_t ic = b_.vertex(c, n, uv(s1, o1), color), id = b_.vertex(d, n, uv(s1, o0), color);
        b_.quad(ia, ib, ic, id);
    }

    const RoadPath& path_;
    MeshBuilder b_;
    float width_;
};

}  // namespace

std::shared_ptr<Mesh> road(const RoadPath& path, const RoadStyle& st) {
    auto mesh = std::make_shared<Mesh>();
    if (path.positions.size() < 2) return mesh;
    RoadWriter w(path, *mesh, std::max(st.width, 0.1f));
    const float len = path.length();
    const float hw = st.width * 0.5f;
    // Without kerbs, pavements and skirts start at road level.
    const float kh = st.kerbWidth > 0 ? st.kerbHeight : 0.0f;
    const float outer = hw + std::max(st.kerbWidth, 0.0f) + std::max(st.pavementWidth, 0.0f);

    w.band(0, len, -hw, 0, hw, 0, st.asphalt);

    // Markings sit just above the asphalt.
    float lift = st.markingLift;
    for (float s : {-1.0f, 1.0f}) {
        float o = s * (hw - st.edgeLineInset);
        // Leaves the lines out on roads too narrow to keep them apart.
        if (st.edgeLineWidth > 0 && hw - st.edgeLineInset > st.edgeLineWidth)
            w.band(0, len, o - st.edgeLineWidth * 0.5f, lift, o + st.edgeLineWidth * 0.5f, lift, st.marking);
    }
    if (st.centreLine && st.centreLineWidth > 0) {
        float cw = st.centreLineWidth * 0.5f;
        if (st.dashGap <= 0) {
            w.band(0, len, -cw, lift, cw, lift, st.marking);
        } else {
            // By default dashes cover 0 to 3, 7 to 10 and so on, the last one cut at the road's
            // end.
            float period = std::max(st.dashLength, 0.1f) + st.dashGap;
            for (float s = 0; s < len; s += period)
                w.band(s, std::min(s + st.dashLength, len), -cw, lift, cw, lift, st.marking);
        }
    }

    // Kerbs, striped on bends, and pavements behind them.
    if (st.kerbWidth > 0) {
        // The minimum keeps the loop below moving forward.
        float stripe = std::max(st.kerbStripeLength, 0.2f);
        int index = 0;
        for (float s = 0; s < len; s += stripe, ++index) {
            float e = std::min(s + stripe, len);
            // Judged once at the stripe's middle, so a stripe has one colour on both sides of the
            // road.
            bool bend = path.bendRadius((s + e) * 0.5f) < st.bendRadius;
            Color c = bend ? (index % 2 ? st.kerbWhite : st.kerbRed) : st.kerb;
            for (float side : {-1.0f, 1.0f}) {
                float in = side * hw, out = side * (hw + st.kerbWidth);
                w.band(s, e, in, kh, out, kh, c);
                w.band(s, e, in, 0, in, kh, c, static_cast<int>(-side));  // the face toward the road
            }
        }
    }
    if (st.pavementWidth > 0)
        for (float side : {-1.0f, 1.0f}) w.band(0, len, side * (hw + st.kerbWidth), kh, side * outer, kh, st.pavement);
    // Skirts down from the outer edges.
    for (float side : {-1.0f, 1.0f})
        w.band(0, len, side * outer, kh, side * outer, -st.skirtDepth, st.pavementWidth > 0 ? st.pavement : st.kerb,
               static_cast<int>(side));
    return mesh;
}

}  // namespace engine::meshes
