/*
 * Turns a road layout into meshes by sweeping a cross-section along it. A Builder walks the roads'
 * samples, then the junction outlines, putting asphalt into both a drawn piece and the driving
 * surface, and kerbs and sides into a drawn piece and the edges mesh. Markings and skirts are
 * drawn but not driven on. Roads must go before junctions, because the shared junction mesh joins
 * the visual list when the first junction asks for it.
 */
#include "game/world/road_geometry.h"

#include <cmath>

#include "game/world/mesh_kit.h"
#include "game/world/noise.h"

namespace game::world {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

namespace {

constexpr int kPieceIntervals = 160;  // intervals of a drawn piece (about 240 m)
constexpr float kMarkLift = 0.015f;   // markings float this far above the asphalt
constexpr float kDashOn = 3.0f, kDashPeriod = 7.5f;

enum class Paint { Kerb, Side, Shoulder, Skirt };

// One step of the cross-section beyond the asphalt edge: from (l0, y0) to
// (l1, y1), lateral measured outward from the edge, heights from the asphalt.
struct Seg {
    float l0, y0, l1, y1;
    Paint paint;
    bool solid;  // part of what is driven on
};

// The steps run outward and each starts where the one before ended, so the strip has no gaps. With
// the default town style it goes from (0, 0) up to (0, 0.15), across to (0.5, 0.15) and (3.5,
// 0.15), then down to (3.5, -1.2).
std::vector<Seg> sideProfile(const RoadStyle& st) {
    const float kw = st.kerbWidth, sw = st.sideWidth, skirt = -st.skirtDepth;
    switch (st.surface) {
        case RoadSurface::Town: {
            const float kh = st.kerbHeight;
            return {{0, 0, 0, kh, Paint::Kerb, true},
                    {0, kh, kw, kh, Paint::Kerb, true},
                    {kw, kh, kw + sw, kh, Paint::Side, true},
                    {kw + sw, kh, kw + sw, skirt, Paint::Skirt, false}};
        }
        case RoadSurface::Highway: {
            const float kh = 0.05f;
            return {{0, 0, 0, kh, Paint::Kerb, true},
                    {0, kh, kw, kh, Paint::Kerb, true},
                    {kw, kh, kw + sw, -0.25f, Paint::Side, true},
                    {kw + sw, -0.25f, kw + sw, skirt, Paint::Skirt, false}};
        }
        case RoadSurface::Dirt:
            return {{0, 0, sw, -0.3f, Paint::Shoulder, true}, {sw, -0.3f, sw, skirt, Paint::Skirt, false}};
    }
    return {};
}

// Member order matters: profile is computed from st, and surface and edges point at meshes owned
// by out, so st and out must be declared before them. The meshes sit behind shared pointers, so a
// MeshKit stays valid when the visual list grows.
struct Builder {
    const RoadLayout& layout;
    const RoadStyle& st;
    std::vector<Seg> profile = sideProfile(st);
    RoadMeshes out;
    MeshKit surface, edges;

    Builder(const RoadLayout& l, const RoadStyle& s, RoadMeshes&& meshes)
        : layout(l), st(s), out(std::move(meshes)), surface(*out.surface), edges(*out.edges) {}

    MeshKit newPiece() {
        out.visual.push_back(std::make_shared<Mesh>());
        return MeshKit(*out.visual.back());
    }

    // Patterns follow the interval number: striped kerb colours alternate at each step, while the
    // side keeps one shade for two steps, so intervals 0 and 1 are full and 2 and 3 are at 0.95.
    // Only the shoulder uses t.
    Color paint(Paint p, bool striped, int interval, float t) const {
        switch (p) {
            case Paint::Kerb:
                if (striped) return (interval / 1) % 2 == 0 ? st.kerbRed : st.kerbWhite;
                return st.surface == RoadSurface::Highway ? st.kerbWhite : st.kerb;
            case Paint::Side:
                // Slabs of pavement (or patches of verge), a shade apart.
                return shade(st.side, (interval / 2) % 2 == 0 ? 1.0f : 0.95f);
            case Paint::Shoulder:
                return mixColor(st.dirt, st.ground, t);
            case Paint::Skirt:
                return shade(st.surface == RoadSurface::Dirt ? st.dirt : st.side, 0.7f);
        }
        return st.kerb;
    }

    // The cross-section beyond one edge between two positions of it, with their
    // outward directions; `drawn` and `solid` receive the faces.
    void sideStrip(Vec3 a, Vec3 b, Vec3 outA, Vec3 outB, bool striped, int interval, MeshKit& drawn) {
        for (const Seg& s : profile) {
            const Vec3 p0 = a + outA * s.l0 + Vec3::up() * s.y0, p1 = a + outA * s.l1 + Vec3::up() * s.y1;
            const Vec3 q0 = b + outB * s.l0 + Vec3::up() * s.y0, q1 = b + outB * s.l1 + Vec3::up() * s.y1;
            // The face looks up, or toward the road for a rising step, or away for the skirt.
            const float dl = s.l1 - s.l0, dy = s.y1 - s.y0;
            // The profile step turned a quarter: the default town riser has dl 0 and dy 0.15,
            // which points back against the outward directions, and its skirt has dy -1.35, which
            // points along them.
            const Vec3 toward = (outA + outB) * (-dy) + Vec3::up() * dl;
            drawn.facet(p0, p1, q1, q0, paint(s.paint, striped, interval, 0.5f), toward);
            if (s.solid) edges.facet(p0, p1, q1, q0, Color::white(), toward);
        }
    }

    void markings(const RoadSample& a, const RoadSample& b, float hw, MeshKit& drawn) {
        if (st.surface == RoadSurface::Dirt) return;
        const Vec3 lift = Vec3::up() * kMarkLift;
        auto stripe = [&](float l0, float l1) {
            drawn.facet(a.position + a.right * l0 + lift, a.position + a.right * l1 + lift,
                        b.position + b.right * l1 + lift, b.position + b.right * l0 + lift, st.marking, Vec3::up());
        };
        stripe(hw - 0.45f, hw - 0.3f);
        stripe(-hw + 0.3f, -hw + 0.45f);
        // An interval is painted or left whole by where it starts. With samples 1.5 apart, those
        // starting at 0 and 1.5 are painted, and 3, 4.5 and 6 are left blank before the pattern
        // repeats at 7.5.
        if (st.centreLine && engine::mathf::repeat(a.distance, kDashPeriod) < kDashOn) stripe(-0.08f, 0.08f);
    }

    void road(const LaidRoad& r) {
        std::vector<int> order;
        for (int i = r.first; i <= r.last; ++i) order.push_back(i);
        // Repeating the first sample gives a loop its closing interval. An open road cut down to
        // one sample gets no faces, just an empty piece.
        if (r.closed && !order.empty()) order.push_back(order.front());
        const float hw = r.halfWidth();
        MeshKit drawn = newPiece();
        int intervals = 0;
        for (size_t k = 0; k + 1 < order.size(); ++k) {
            if (intervals == kPieceIntervals) {
                drawn = newPiece();
                intervals = 0;
            }
            ++intervals;
            const RoadSample& a = r.samples[static_cast<size_t>(order[k])];
            const RoadSample& b = r.samples[static_cast<size_t>(order[k + 1])];
            const Vec3 al = a.position - a.right * hw, ar = a.position + a.right * hw;
            const Vec3 bl = b.position - b.right * hw, br = b.position + b.right * hw;
            Color top = st.surface == RoadSurface::Dirt
                            ? shade(st.dirt, 0.93f + 0.1f * hash01(static_cast<uint32_t>(order[k] / 3), 17))
                            : st.asphalt;
            drawn.facet(al, ar, br, bl, top, Vec3::up());
            surface.facet(al, ar, br, bl, Color::white(), Vec3::up());
            markings(a, b, hw, drawn);
            // Curvature is one over the bend radius, so with the default of 160 a bend of radius
            // 100 (0.01) is striped and one of 200 (0.005) is not; it is enough for either end of
            // the interval to be that tight.
            const bool striped = std::max(std::abs(a.curvature), std::abs(b.curvature)) > 1.0f / st.stripeRadius;
            sideStrip(ar, br, a.right, b.right, striped, order[k], drawn);
            sideStrip(al, bl, -a.right, -b.right, striped, order[k], drawn);
        }
    }

    void crossing(const JunctionArm& arm) {
        const LaidRoad& r = layout.roads[static_cast<size_t>(arm.road)];
        const float mouth = r.samples[static_cast<size_t>(arm.atStart ? r.first : r.last)].distance;
        const float dir = arm.atStart ? 1.0f : -1.0f;
        const RoadSample a = r.at(mouth + dir * 1.5f), b = r.at(mouth + dir * 4.5f);
        const Vec3 lift = Vec3::up() * kMarkLift;
        MeshKit& drawn = junctionPiece();
        // Bars half a unit wide with half-unit gaps, kept clear of the edge lines. For a half
        // width of 4 they start at -3.3 and step to 2.7, giving seven.
        for (float l = -r.halfWidth() + 0.7f; l + 0.5f <= r.halfWidth() - 0.6f; l += 1.0f)
            drawn.facet(a.position + a.right * l + lift, a.position + a.right * (l + 0.5f) + lift,
                        b.position + b.right * (l + 0.5f) + lift, b.position + b.right * l + lift, st.marking,
                        Vec3::up());
    }

    std::unique_ptr<MeshKit> junctionKit;
    MeshKit& junctionPiece() {
        // Made on first use, so a network without junctions gets no extra mesh, and then shared by
        // the patches and crossings of later ones.
        if (!junctionKit) {
            out.visual.push_back(std::make_shared<Mesh>());
            junctionKit = std::make_unique<MeshKit>(*out.visual.back());
        }
        return *junctionKit;
    }

    void junction(const LaidJunction& j) {
        MeshKit& drawn = junctionPiece();
        const size_t n = j.outline.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec3 a = j.outline[i], b = j.outline[(i + 1) % n];
            drawn.facet(j.centre, a, b, st.asphalt, Vec3::up());
            surface.facet(j.centre, a, b, Color::white(), Vec3::up());
        }
        // Outward directions at the outline's points: along the road's side at a
        // mouth's corner (so the kerbs join), the mean of the two corner edges elsewhere.
        auto edgeOut = [&](size_t i) {
            const Vec3 a = j.outline[i], b = j.outline[(i + 1) % n];
            Vec3 o = engine::cross(Vec3::up(), b - a);
            o.y = 0;
            o = o.normalized();
            if (engine::dot(o, (a + b) * 0.5f - j.centre) < 0) o = -o;
            return o;
        };
        std::vector<Vec3> outDir(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
            // cornerEdge[i] describes the edge from point i to i + 1. If the edge before or after
            // is a mouth, subtracting that mouth's midpoint leaves a vector across the road toward
            // this corner.
            if (!j.cornerEdge[prev]) {
                outDir[i] = (j.outline[i] - (j.outline[i] + j.outline[prev]) * 0.5f).normalized();
            } else if (!j.cornerEdge[i]) {
                outDir[i] = (j.outline[i] - (j.outline[i] + j.outline[next]) * 0.5f).normalized();
            } else {
                outDir[i] = (edgeOut(prev) + edgeOut(i)).normalized();
            }
        }
        for (size_t i = 0; i < n; ++i) {
            // A mouth edge gets no kerb, since one there would close the road off.
            if (!j.cornerEdge[i]) continue;
            const size_t next = (i + 1) % n;
            sideStrip(j.outline[i], j.outline[next], outDir[i], outDir[next], false, static_cast<int>(i), drawn);
        }
        if (st.crossings && st.surface == RoadSurface::Town)
            for (const JunctionArm& arm : j.arms) crossing(arm);
    }
};

}  // namespace

// Must agree with sideProfile, where dirt has no kerb. A half width of 4 with the default style
// gives 4 + 0.5 + 3 = 7.5, or 7 on dirt.
float roadOuterHalfWidth(const LaidRoad& road, const RoadStyle& style) {
    const float kerb = style.surface == RoadSurface::Dirt ? 0.0f : style.kerbWidth;
    return road.halfWidth() + kerb + style.sideWidth;
}

RoadMeshes buildRoadMeshes(const RoadLayout& layout, const RoadStyle& style) {
    RoadMeshes meshes;
    // Both must exist before the Builder is made, as its constructor dereferences them.
    meshes.surface = std::make_shared<Mesh>();
    meshes.edges = std::make_shared<Mesh>();
    Builder b(layout, style, std::move(meshes));
    for (const LaidRoad& r : layout.roads) b.road(r);
    for (const LaidJunction& j : layout.junctions) b.junction(j);
    return std::move(b.out);
}

}  // namespace game::world
