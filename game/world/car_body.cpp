// The drawn body of a car, lofted through its stations: many slices along the
// car, each a rounded section (rocker, side, shoulder, then the glasshouse or
// the bonnet), with wheel arches cut round the wheels, fenders raised over
// them, bevelled ends with their lamps, bumpers, mirrors and the shape's
// extras. Facets are flat across a section and smooth along the car, which
// reads as bevelled panels and keeps the triangle count low.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/world/car_models.h"
#include "game/world/mesh_kit.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

using E = CarExtra;
using M = LiveryMark;

Mat4 at(Vec3 p, Quat r = Quat::identity()) { return Mat4::trs(p, r, Vec3::one()); }

// Eases from 0 at e0 to 1 at e1, level at both ends. The two edges must differ, since their
// distance is a divisor; cabinShare() calls it only where they do.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 blend(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// A monotone cubic through the stations' values (Fritsch and Carlson): round
// where the stations change gently, never overshooting where they step.
class Curve {
public:
    // Works out one tangent for each station. The x values must ascend. The ends take the slope of
    // their only neighbouring segment, inner stations the mean of the two beside them, and a
    // station where the slope changes sign gets 0, so that a peak or a dip stays exactly at the
    // station.
    Curve(const std::vector<float>& x, const std::vector<float>& y) : x_(x), y_(y), m_(x.size(), 0.0f) {
        const size_t n = x.size();
        if (n < 2) return;
        std::vector<float> d(n - 1);
        for (size_t k = 0; k + 1 < n; ++k) d[k] = (y[k + 1] - y[k]) / std::max(1e-4f, x[k + 1] - x[k]);
        m_[0] = d[0];
        m_[n - 1] = d[n - 2];
        for (size_t k = 1; k + 1 < n; ++k) m_[k] = d[k - 1] * d[k] <= 0 ? 0.0f : (d[k - 1] + d[k]) * 0.5f;
        for (size_t k = 0; k + 1 < n; ++k) {
            // A level segment needs level tangents at both ends to stay level; skipping on also
            // avoids dividing by its slope below.
            if (std::abs(d[k]) < 1e-6f) {
                m_[k] = m_[k + 1] = 0;
                continue;
            }
            const float a = m_[k] / d[k], b = m_[k + 1] / d[k];
            // Tangents too steep for their segment are shortened together until they fit a circle
            // of radius 3. With segment slopes 1 and 9 the middle tangent starts at 5; in the
            // first segment a = 1 and b = 5, 26 is over 9, tau is about 0.59, and the tangents
            // become 0.59 and 2.94.
            if (a * a + b * b > 9) {
                const float tau = 3 / std::sqrt(a * a + b * b);
                m_[k] = tau * a * d[k];
                m_[k + 1] = tau * b * d[k];
            }
        }
    }

    // Holds the end values outside the stations and gives 0 for a curve without any, the state in
    // which the builder's members start.
    float operator()(float x) const {
        if (x_.empty()) return 0;
        if (x <= x_.front()) return y_.front();
        if (x >= x_.back()) return y_.back();
        // The early returns leave x strictly inside the range, so there is a station on each side:
        // x_[k] <= x < x_[k + 1]. That also keeps h above zero.
        size_t k = static_cast<size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
        const float h = x_[k + 1] - x_[k], t = (x - x_[k]) / h;
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * y_[k] + (t3 - 2 * t2 + t) * h * m_[k] + (-2 * t3 + 3 * t2) * y_[k + 1] +
               (t3 - t2) * h * m_[k + 1];
    }

private:
    std::vector<float> x_, y_, m_;
};

// Where the glasshouse is along the car: the cabin's stations and, before and
// after them, the rear window and the windscreen.
struct Zones {
    bool cabin = false;
    float cabBack = 0, cabFront = 0;     // the stations of the cabin
    float rearStart = 0, screenEnd = 0;  // the stations just outside it
    float doorBack = 0, doorFront = 0;   // the doors, between the arches
    float pillar = 0;                    // the B pillar (0 width: none)
    float pillarHalf = 0;
};

// The roof must stand more than 0.25 above the belt: the Stratos passes at z -1.15 with 1.30 -
// 0.82 = 0.48 and fails at 0.55 with 0.10.
bool isCabin(const BodyStation& s) { return s.top - s.belt > 0.25f; }

// The cabin reaches from the first station that passes isCabin() to the last, whatever lies
// between them. If none passes, `cabin` stays false and the other fields stay 0, so callers test
// `cabin` first where it matters.
Zones zonesOf(const CarShape& shape, float archRadius) {
    const auto& st = shape.stations;
    Zones z;
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(st.size()); ++i)
        if (isCabin(st[static_cast<size_t>(i)])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return z;
    z.cabin = true;
    z.cabBack = st[static_cast<size_t>(first)].z;
    z.cabFront = st[static_cast<size_t>(last)].z;
    // A cabin that begins or ends at the car's own end has no window slope there; the outer
    // station then equals the cabin's.
    z.rearStart = first > 0 ? st[static_cast<size_t>(first - 1)].z : z.cabBack;
    z.screenEnd = last + 1 < static_cast<int>(st.size()) ? st[static_cast<size_t>(last + 1)].z : z.cabFront;
    const float rearArch = -shape.wheelBase / 2 + archRadius + 0.06f;
    const float frontArch = shape.wheelBase / 2 - archRadius - 0.06f;
    // The doors stop at whichever comes first, the wheel arch or the end of the cabin with its
    // allowance. The Sedan's arch radius is 0.408, so the back edge is max(-0.882, -1.25) = -0.882
    // and the front edge is min(0.882, 0.75) = 0.75.
    z.doorBack = std::max(rearArch, z.cabBack - 0.2f);
    z.doorFront = std::min(frontArch, z.cabFront + 0.45f);
    // Only a cabin longer than 1.2 is split into two side windows. The Sedan's 1.35 gives a pillar
    // from -0.325 to -0.225; the Stratos's 1.05 gives none.
    if (z.cabFront - z.cabBack > 1.2f) {
        z.pillar = (z.cabBack + z.cabFront) * 0.5f + 0.1f;
        z.pillarHalf = 0.05f;
    }
    return z;
}

// One section of the body, right side, from the underside up to the middle of the roof.
constexpr int kRing = 11;
// Strip k joins points k and k + 1 of a ring, so eleven points make these ten strips. The order
// must follow the order in which slice() fills the points, because skin() passes the bare index to
// colourOf().
enum Seg { Liner, Rocker, LowerSide, UpperSide, Shoulder, Sill, Window, RoofEdge, Roof, Centre };

// All points share the slice's z, so a slice that is moved needs both `z` and the points changed,
// as build() does for the bevels.
struct Slice {
    float z;
    std::array<Vec3, kRing> p;  // Pu, P0 .. P8, C
    // The bottom is taken before an arch raises it, while the belt includes the lift of a fender.
    float bottom, belt, top;    // for the ends
};

// Keeps references to the shape and the livery, so both must outlive the call of build().
class BodyBuilder {
public:
    // Needs at least one station, and the stations in order from rear to front, as the curves and
    // the two end positions rely on it. The arch radius has to be set before zonesOf() uses it to
    // place the doors.
    BodyBuilder(const CarShape& shape, const Livery& lv) : shape_(shape), lv_(lv) {
        const auto& st = shape.stations;
        std::vector<float> zs, bottom, belt, top, hw, thw;
        for (const BodyStation& s : st) {
            zs.push_back(s.z);
            bottom.push_back(s.bottom);
            belt.push_back(s.belt);
            top.push_back(s.top);
            hw.push_back(s.halfWidth);
            thw.push_back(s.topHalfWidth);
        }
        bottom_ = Curve(zs, bottom);
        belt_ = Curve(zs, belt);
        top_ = Curve(zs, top);
        hw_ = Curve(zs, hw);
        thw_ = Curve(zs, thw);
        zBack_ = st.front().z;
        zFront_ = st.back().z;
        archR_ = shape.wheelRadius * 1.1f + 0.045f;
        zones_ = zonesOf(shape, archR_);
    }

    // Lofts the slices, closes the ends and then adds the separate parts. The bevel rings must be
    // in the list before the skin is laid, so that the skin runs out to them and the end faces
    // close the outermost rings.
    void build(MeshKit& body, MeshKit& glass, MeshKit& lamps) {
        std::vector<Slice> slices;
        for (float z : sliceStations()) slices.push_back(slice(z));
        // The ends are bevelled: a ring drawn in a little, then the flat end face.
        for (bool front : {false, true}) {
            // This refers into the vector, so it must not be used after the insertion below, which
            // may move the elements; the bevel is a copy for that reason.
            Slice& end = front ? slices.back() : slices.front();
            Slice bevel = end;
            const float cy = (end.bottom + end.top) * 0.5f;
            for (Vec3& q : bevel.p) q = {q.x * 0.93f, cy + (q.y - cy) * 0.94f, q.z};
            // The slices stop 0.05 short of each end of the car, so this step puts the bevel ring
            // exactly at the end station.
            const float out = front ? 0.05f : -0.05f;
            bevel.z += out;
            for (Vec3& q : bevel.p) q.z += out;
            if (front)
                slices.push_back(bevel);
            else
                slices.insert(slices.begin(), bevel);
        }
        for (size_t s = 0; s + 1 < slices.size(); ++s) skin(body, glass, slices, s);
        for (bool front : {false, true}) end(body, lamps, front ? slices.back() : slices.front(), front);
        mirrors(body);
        extras(body);
    }

private:
    // Even slices, with the stations and the panels' edges among them so that
    // steps and colour changes fall on a slice.
    std::vector<float> sliceStations() const {
        std::vector<float> z;
        const float a = zBack_ + 0.05f, b = zFront_ - 0.05f;
        // Steps are at most 0.11 long, and there are at least eight. The Sedan has 4.5 between a
        // and b, which gives 41 steps.
        const int n = std::max(8, static_cast<int>(std::ceil((b - a) / 0.11f)));
        for (int i = 0; i <= n; ++i) z.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(n));
        for (const BodyStation& s : shape_.stations) z.push_back(s.z);
        std::vector<float> edges;
        if (zones_.cabin) {
            // Each door edge has a partner 0.02 further in; the narrow strip between the two is
            // what colourOf() darkens as the seam.
            edges = {zones_.doorBack,  zones_.doorBack + 0.02f, zones_.doorFront - 0.02f,
                     zones_.doorFront, zones_.cabBack,          zones_.cabFront};
            if (zones_.pillarHalf > 0) {
                edges.push_back(zones_.pillar - zones_.pillarHalf);
                edges.push_back(zones_.pillar + zones_.pillarHalf);
            }
        }
        // Seven fixed slices over each wheel give the arch its round outline wherever the even
        // slices happen to fall.
        for (float w : {-shape_.wheelBase / 2, shape_.wheelBase / 2})
            for (float d : {-archR_, -archR_ * 0.7f, -archR_ * 0.35f, 0.0f, archR_ * 0.35f, archR_ * 0.7f, archR_})
                edges.push_back(w + d);
        for (float e : edges) z.push_back(e);
        std::sort(z.begin(), z.end());
        std::vector<float> out;
        for (float v : z) {
            if (v < a - 1e-4f || v > b + 1e-4f) continue;
            // Of a close group the rearmost slice is kept, which avoids sliver strips with poor
            // normals. The limit has to stay below the 0.02 of a door seam, or the seam would lose
            // its own strip.
            if (!out.empty() && v - out.back() < 0.012f) continue;
            out.push_back(std::clamp(v, a, b));
        }
        return out;
    }

    // The underside rises over a wheel: a half circle round the hub.
    float archBottom(float z, float bottom) const {
        float b = bottom;
        for (float w : {-shape_.wheelBase / 2, shape_.wheelBase / 2}) {
            const float d = z - w;
            // The hub stands one wheel radius above the ground, so over the hub of the Stratos the
            // edge is at 0.32 + 0.397 = 0.717. Taking the larger value means an arch can raise the
            // underside but not lower it.
            if (std::abs(d) < archR_) b = std::max(b, shape_.wheelRadius + std::sqrt(archR_ * archR_ - d * d));
        }
        return b;
    }

    // Over a wheel that stands higher than the bonnet, the shoulder rises into a fender.
    float fenderLift(float z, float belt) const {
        float lift = 0;
        // The height the shoulder needs to clear the top of the arch by 0.06.
        const float need = shape_.wheelRadius + archR_ + 0.06f;
        for (float w : {-shape_.wheelBase / 2, shape_.wheelBase / 2}) {
            const float d = std::abs(z - w), reach = archR_ * 1.4f;
            // A cosine hump: the whole shortfall over the hub, half of it at half the reach, none
            // at the edge. With a need of 0.82 and a belt of 0.60 the lift is 0.22, then 0.11,
            // then 0. A belt already above the need gives a negative value, which the maximum
            // discards.
            if (d < reach) lift = std::max(lift, (need - belt) * 0.5f * (1 + std::cos(engine::kPi * d / reach)));
        }
        return std::max(0.0f, lift);
    }

    // How much of the glasshouse a slice has: 1 over the cabin, easing in along
    // the windscreen and the rear window.
    float cabinShare(float z) const {
        // Between the two sloped windows and the cabin the edges passed to smoothstep() differ;
        // where the cabin ends at the car's last station, slices do not reach beyond it and the
        // ramp is not used.
        if (!zones_.cabin) return 0;
        if (z >= zones_.cabBack && z <= zones_.cabFront) return 1;
        if (z > zones_.cabFront) return 1 - smoothstep(zones_.cabFront, zones_.screenEnd, z);
        return smoothstep(zones_.rearStart, zones_.cabBack, z);
    }

    // Reads the curves at z, applies the corner rounding, arch and fender, and places the points
    // from the underside up to the middle of the roof. Only the right half is made; skin() and
    // end() mirror it.
    Slice slice(float z) const {
        const float b0 = bottom_(z), bl0 = belt_(z), t = top_(z);
        // The roof stays a little narrower than the body, so that the upper side does not lean
        // outwards.
        const float hw = hw_(z) * planRounding(z), thw = std::min(thw_(z) * planRounding(z), hw * 0.98f);
        const float ba = archBottom(z, b0);
        const float bl = bl0 + fenderLift(z, bl0);
        const float c = cabinShare(z);
        // The wall of the wheel well stands 0.03 inside the tyre, but not beyond 82% of the half
        // width. For the Sedan that is 0.78 - 0.12 - 0.03 = 0.63.
        const float linerX = std::min(hw * 0.82f, shape_.track / 2 - shape_.wheelWidth / 2 - 0.03f);
        Slice s;
        s.z = z;
        s.bottom = b0;
        s.belt = bl;
        s.top = t;
        auto P = [z](float x, float y) { return Vec3{x, y, z}; };
        s.p[0] = P(linerX, b0);
        s.p[1] = P(linerX, ba);
        // From here up to the shoulder each point is at least slightly higher than the one before.
        // Over a wheel the arch pushes the lower points up, and without these minimums the side
        // would fold over itself. Away from a wheel the plain heights count: a bottom of 0.30 and
        // a belt of 0.88 put the widest point at 0.52.
        s.p[2] = P(hw * 0.965f, std::max(b0 + 0.06f, ba + 0.035f));
        s.p[3] = P(hw, std::max(b0 + 0.38f * (bl0 - b0), s.p[2].y + 0.02f));
        s.p[4] = P(hw * 0.985f, std::max(bl - 0.08f, s.p[3].y + 0.015f));
        s.p[5] = P(hw * 0.95f, std::max(bl, s.p[4].y + 0.01f));
        const float shoulder = s.p[5].y;
        // The bonnet (or deck): the shoulder rolls over into a gently crowned top.
        const std::array<Vec3, 5> hood = {P(hw * 0.9f, shoulder + 0.3f * (t - shoulder)),
                                          P(hw * 0.55f + thw * 0.4f, shoulder + 0.8f * (t - shoulder)),
                                          P(thw * 0.72f, t - 0.004f), P(thw * 0.24f, t + 0.016f), P(0, t + 0.02f)};
        // The glasshouse: a sill, the window leaning in to the roof, a rounded roof.
        const std::array<Vec3, 5> cabin = {P(hw * 0.9f, shoulder + 0.025f),
                                           P(thw * 1.02f, std::max(t - 0.075f, shoulder + 0.05f)),
                                           P(thw * 0.8f, t - 0.016f), P(thw * 0.24f, t), P(0, t + 0.008f)};
        // Both lists run from the shoulder to the centre line with the same number of points, so
        // they can be mixed pair by pair; a share of 0 is all bonnet, 1 all cabin, and the window
        // slopes lie between.
        for (size_t k = 0; k < 5; ++k) s.p[6 + k] = blend(hood[k], cabin[k], c);
        // Nothing of the body comes down into a tyre: over a wheel, the points
        // above its tread keep clear of it.
        for (float w : {-shape_.wheelBase / 2, shape_.wheelBase / 2}) {
            const float d = z - w, reach = shape_.wheelRadius + 0.06f;
            if (std::abs(d) >= reach) continue;
            const float clear = shape_.wheelRadius + std::sqrt(reach * reach - d * d);
            // Starts above the two liner points. They stand only 0.03 beside the tyre, within the
            // 0.04 margin tested here, and would otherwise be lifted along with the underside.
            for (size_t k = 2; k < kRing; ++k)
                if (std::abs(s.p[k].x - shape_.track / 2) < shape_.wheelWidth / 2 + 0.04f)
                    s.p[k].y = std::max(s.p[k].y, clear);
        }
        return s;
    }

    // The corners of the car are rounded in plan.
    float planRounding(float z) const {
        // Full width from 0.45 inside the end, then a quarter ellipse down to 0.9 at the end
        // itself. The outermost plain slice, 0.05 in, gets about 0.946.
        const float d = std::min(z - zBack_, zFront_ - z), r = 0.45f;
        if (d >= r) return 1;
        const float u = 1 - std::max(d, 0.0f) / r;
        return 0.9f + 0.1f * std::sqrt(std::max(0.0f, 1 - u * u));
    }

    // skin() asks these questions for the middle of a strip, not for a slice, so an edge that has
    // its own slice falls cleanly between two answers.
    bool inDoors(float z) const { return zones_.cabin && z > zones_.doorBack + 0.02f && z < zones_.doorFront - 0.02f; }
    bool onDoorSeam(float z) const {
        return zones_.cabin && ((z > zones_.doorBack && z < zones_.doorBack + 0.02f) ||
                                (z > zones_.doorFront - 0.02f && z < zones_.doorFront));
    }
    bool overCabin(float z) const { return zones_.cabin && z > zones_.cabBack && z < zones_.cabFront; }
    bool inScreens(float z) const {
        return zones_.cabin &&
               ((z > zones_.cabFront && z < zones_.screenEnd) || (z > zones_.rearStart && z < zones_.cabBack));
    }
    // The bed is what lies behind the rear window's outer station, not behind the cabin itself.
    bool inBed(float z) const {
        return (shape_.extras & static_cast<unsigned>(E::PickupBed)) && zones_.cabin && z < zones_.rearStart;
    }
    bool sideGlass(float z) const {
        // Cabin sides behind `sideGlassFrom` are closed; colourOf() then gives them the trim
        // colour, just as it does a pillar.
        if (!overCabin(z) || z < shape_.sideGlassFrom) return false;
        return zones_.pillarHalf <= 0 || std::abs(z - zones_.pillar) > zones_.pillarHalf;
    }

    // What a strip of the skin is, and its colour; `glassy` sends it to the windows.
    Color colourOf(int seg, float z, bool& glassy) const {
        // Within each case the first match wins, so the order of the tests is the order of
        // priority: a door seam shows through the markings, and a side stripe runs over a marked
        // door.
        glassy = false;
        // The marked bonnet begins ahead of the cabin; a boot lid uses the same strips but keeps
        // the body colour.
        const Color bonnet = lv_.has(M::Bonnet) && z > zones_.cabFront ? lv_.panel : lv_.body;
        const bool stripe = lv_.has(M::CentreStripe);
        switch (seg) {
            case Liner:
            case Rocker:
                return lv_.trim;
            case LowerSide:
                if (lv_.has(M::LowerHalf)) return lv_.panel;
                // Without a two-tone livery the lower side is coloured like the rest of the side.
                [[fallthrough]];
            case UpperSide:
            case Shoulder:
                if (onDoorSeam(z)) return shade(lv_.trim, 1.3f);
                if (lv_.has(M::SideStripe) && seg == UpperSide) return lv_.panel;
                if (lv_.has(M::Doors) && inDoors(z)) return lv_.panel;
                return lv_.body;
            case Sill:
                return overCabin(z) ? lv_.trim : bonnet;
            case Window:
                // The comma sets the flag first and then returns the colour.
                if (sideGlass(z)) return glassy = true, lv_.glass;
                if (overCabin(z)) return lv_.trim;  // a pillar
                // Near the foot of a screen this strip is still mostly bonnet, so it turns to
                // glass only about halfway along, where the share passes 0.45.
                if (inScreens(z) && cabinShare(z) > 0.45f) return glassy = true, lv_.glass;
                return inBed(z) ? lv_.body : bonnet;
            case RoofEdge:
                if (inBed(z)) return shade(lv_.trim, 1.6f);
                if (overCabin(z)) return lv_.has(M::Roof) ? lv_.panel : lv_.roof;
                return inScreens(z) ? lv_.trim : bonnet;
            case Roof:
            case Centre:
                if (inBed(z)) return shade(lv_.trim, 1.6f);
                if (inScreens(z)) return glassy = true, lv_.glass;
                // Tested after the screens, so the stripe does not cross the glass, and before the
                // roof, so it does cross the roof.
                if (stripe && seg == Centre) return lv_.panel;
                if (overCabin(z)) return lv_.has(M::Roof) ? lv_.panel : lv_.roof;
                return bonnet;
        }
        return lv_.body;
    }

    // The strip between slices s and s+1, both sides and the underside.
    void skin(MeshKit& body, MeshKit& glass, const std::vector<Slice>& sl, size_t s) const {
        const Slice &a = sl[s], &b = sl[s + 1];
        const float zMid = (a.z + b.z) * 0.5f;
        // Along the car at each end of the strip, for normals smooth along its length.
        auto along = [&](size_t i, int k) {
            // The direction is taken from the slice before to the slice after. Neighbouring strips
            // thus get the same tangent at the slice they share; the first and last slices use the
            // one neighbour they have.
            const Slice& prev = sl[i > 0 ? i - 1 : i];
            const Slice& next = sl[std::min(i + 1, sl.size() - 1)];
            const Vec3 m0 = (prev.p[static_cast<size_t>(k)] + prev.p[static_cast<size_t>(k + 1)]) * 0.5f;
            const Vec3 m1 = (next.p[static_cast<size_t>(k)] + next.p[static_cast<size_t>(k + 1)]) * 0.5f;
            return (m1 - m0).normalized();
        };
        for (int k = 0; k + 1 < kRing; ++k) {
            bool glassy = false;
            const Color c = colourOf(k, zMid, glassy);
            MeshKit& kit = glassy ? glass : body;
            for (float side : {1.0f, -1.0f}) {
                auto pt = [side](Vec3 p) { return Vec3{p.x * side, p.y, p.z}; };
                const Vec3 a0 = pt(a.p[static_cast<size_t>(k)]), a1 = pt(a.p[static_cast<size_t>(k + 1)]);
                const Vec3 b0 = pt(b.p[static_cast<size_t>(k)]), b1 = pt(b.p[static_cast<size_t>(k + 1)]);
                // A strip that has shrunk to nothing at both slices would only add triangles
                // without area.
                if ((a1 - a0).sqrMagnitude() < 1e-8f && (b1 - b0).sqrMagnitude() < 1e-8f) continue;
                // Outward: across the strip (going up the right side, down the left) times along the car.
                auto normal = [&](Vec3 p0, Vec3 p1, size_t i) {
                    Vec3 t = along(i, k);
                    t.x *= side;
                    // Mirroring a pair of vectors turns their cross product round, so the left
                    // side needs the sign changed to point outward again. If the product vanishes,
                    // straight sideways stands in, as a zero vector cannot be normalised.
                    Vec3 n = engine::cross(p1 - p0, t) * side;
                    return n.sqrMagnitude() > 1e-10f ? n.normalized() : Vec3{side, 0, 0};
                };
                quad(kit, a0, a1, b1, b0, normal(a0, a1, s), normal(b0, b1, s + 1), c);
            }
        }
        // The underside, flat and dark.
        const Vec3 ar = a.p[0], br = b.p[0], al{-ar.x, ar.y, ar.z}, bl{-br.x, br.y, br.z};
        quad(body, al, ar, br, bl, Vec3::down(), Vec3::down(), shade(lv_.trim, 0.7f));
    }

    static void quad(MeshKit& kit, Vec3 a0, Vec3 a1, Vec3 b1, Vec3 b0, Vec3 na, Vec3 nb, Color c) {
        const uint32_t i0 = kit.vertex(a0, na, c), i1 = kit.vertex(a1, na, c), i2 = kit.vertex(b1, nb, c),
                       i3 = kit.vertex(b0, nb, c);
        // The winding is chosen by comparing the face with the given normals, so callers may pass
        // corners in either sense; the mirrored left side of skin() depends on this.
        const Vec3 face = engine::cross(b1 - a0, a1 - a0);
        if (engine::dot(face, na + nb) >= 0)
            kit.quad(i0, i1, i2, i3);
        else
            kit.quad(i0, i3, i2, i1);
    }

    // An end face: the nose with its grille and headlamps, or the tail with its lamps; and the bumper.
    void end(MeshKit& body, MeshKit& lamps, const Slice& e, bool front) const {
        const Vec3 out{0, 0, front ? 1.0f : -1.0f};
        const Vec3 centre{0, (e.bottom + e.top) * 0.5f, e.z};
        std::vector<Vec3> ring;
        // The outline goes up the right side and down the left. The second loop starts one below
        // the top so that the centre point is not doubled: 11 + 10 = 21 points.
        for (int k = 0; k < kRing; ++k) ring.push_back(e.p[static_cast<size_t>(k)]);
        for (int k = kRing - 2; k >= 0; --k)
            ring.push_back({-e.p[static_cast<size_t>(k)].x, e.p[static_cast<size_t>(k)].y, e.z});
        const Color face = front && lv_.has(M::Bonnet) ? lv_.panel : lv_.body;
        for (size_t k = 0; k < ring.size(); ++k) body.facet(centre, ring[k], ring[(k + 1) % ring.size()], face, out);

        // The lamps and the grille lie 4 mm in front of the end face, so that the surfaces do not
        // flicker through one another.
        const float hw = e.p[3].x, z = e.z + out.z * 0.004f;
        // The bumper takes the lowest part of the end, the lamps sit over it.
        const float bumper = std::clamp((e.belt - e.bottom) * 0.42f, 0.08f, 0.16f);
        const float lampTop = std::min(e.belt - 0.025f, e.top - 0.025f);
        // The lamp starts halfway up to the belt or just above the bumper, whichever is higher,
        // yet keeps a height of at least 0.05. With bottom 0.35, belt 0.60 and top 0.70 the bumper
        // is 0.105, and the lamp runs from 0.475 to 0.575.
        const float lampLow =
            std::min(lampTop - 0.05f, std::max(e.bottom + bumper + 0.015f, e.bottom + 0.5f * (e.belt - e.bottom)));
        auto panel = [&](MeshKit& kit, float x0, float x1, float y0, float y1, Color c, float cut) {
            // A rectangle with its corners cut: a lamp or a grille.
            const float cx = std::min(cut, (x1 - x0) * 0.3f), cy = std::min(cut, (y1 - y0) * 0.3f);
            const Vec3 mid{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z};
            const Vec3 pts[8] = {{x0 + cx, y0, z}, {x1 - cx, y0, z}, {x1, y0 + cy, z}, {x1, y1 - cy, z},
                                 {x1 - cx, y1, z}, {x0 + cx, y1, z}, {x0, y1 - cy, z}, {x0, y0 + cy, z}};
            for (int k = 0; k < 8; ++k) kit.facet(mid, pts[k], pts[(k + 1) % 8], c, out);
        };
        for (float side : {-1.0f, 1.0f}) {
            const float xa = side * hw * 0.5f, xb = side * hw * 0.86f;
            // On the left side the outer edge has the smaller x. The panel needs its edges in
            // ascending order, since it works out the cuts from their difference.
            const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
            if (front) {
                panel(lamps, x0, x1, lampLow, lampTop, {1.0f, 0.96f, 0.84f, 1}, 0.04f);
                const float ia = side * hw * 0.87f, ib = side * hw * 0.93f;
                panel(lamps, std::min(ia, ib), std::max(ia, ib), lampLow, lampLow + 0.05f, {1.0f, 0.55f, 0.08f, 1},
                      0.01f);
            } else {
                panel(lamps, x0, x1, lampLow, lampTop, {0.92f, 0.07f, 0.06f, 1}, 0.03f);
                const float ra = side * hw * 0.38f, rb = side * hw * 0.48f;
                panel(lamps, std::min(ra, rb), std::max(ra, rb), lampLow, lampLow + 0.05f, {0.95f, 0.95f, 0.92f, 1},
                      0.01f);
            }
        }
        if (front)
            panel(body, -hw * 0.42f, hw * 0.42f, e.bottom + 0.16f, lampTop - 0.01f, shade(lv_.trim, 0.8f), 0.03f);
        // A wide tail lamp across the back of the winged cars.
        if (!front && (shape_.extras & (static_cast<unsigned>(E::BigWing) | static_cast<unsigned>(E::LowWing))))
            panel(lamps, -hw * 0.5f, hw * 0.5f, lampTop - 0.035f, lampTop, {0.92f, 0.07f, 0.06f, 1}, 0.01f);
        body.bevelBox(at({0, e.bottom + bumper * 0.5f, e.z + out.z * 0.03f}), {hw * 1.9f, bumper, 0.13f}, 0.04f,
                      lv_.trim);
    }

    // Mirrors on the doors, at the foot of the windscreen.
    void mirrors(MeshKit& kit) const {
        if (!zones_.cabin) return;
        // The section is worked out afresh here, as no slice need lie at this z; point 5 is the
        // shoulder on which the mirror sits.
        const Slice s = slice(zones_.cabFront - 0.05f);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 root{side * (s.p[5].x + 0.02f), s.p[5].y + 0.06f, s.z};
            kit.bevelBox(at(root + Vec3{side * 0.07f, 0.02f, 0}), {0.15f, 0.11f, 0.09f}, 0.025f, lv_.body);
            // The housing is 0.09 deep, so a pane centred 0.046 behind its middle stands just
            // proud of the rear face.
            kit.box(at(root + Vec3{side * 0.09f, 0.02f, -0.046f}), {0.11f, 0.08f, 0.01f}, lv_.glass);
        }
    }

    // Each extra is tested on its own, so a shape may have several. The parts are placed by
    // station index, so a shape that carries one needs its stations in the expected places: the
    // deck at 1 for the spoiler, the bed at 0 and 1, the roof at 1 and 2 for the rails, and the
    // bonnet second from the front for the scoop.
    void extras(MeshKit& kit) const {
        const auto& st = shape_.stations;
        const BodyStation& tail = st.front();
        const Color dark = shade(lv_.trim, 1.2f);
        if (shape_.extras & static_cast<unsigned>(E::RoofSpoiler)) {
            const BodyStation& deck = st[1];
            kit.bevelBox(at({0, deck.top + 0.14f, tail.z + 0.2f}), {deck.topHalfWidth * 1.9f, 0.05f, 0.32f}, 0.02f,
                         lv_.body);
            for (float side : {-0.6f, 0.6f})
                kit.box(at({side * deck.topHalfWidth, deck.top + 0.06f, tail.z + 0.2f}), {0.05f, 0.14f, 0.12f}, dark);
        }
        if (shape_.extras & static_cast<unsigned>(E::BigWing)) {
            kit.bevelBox(at({0, 1.32f, tail.z + 0.22f}, Quat::euler(-8, 0, 0)), {1.9f, 0.06f, 0.46f}, 0.02f, dark);
            for (float side : {-1.0f, 1.0f}) {
                kit.box(at({side * 0.55f, 1.05f, tail.z + 0.25f}), {0.05f, 0.5f, 0.16f}, dark);
                kit.box(at({side * 0.95f, 1.28f, tail.z + 0.22f}), {0.02f, 0.22f, 0.5f}, lv_.body);
            }
        }
        if (shape_.extras & static_cast<unsigned>(E::LowWing)) {
            kit.bevelBox(at({0, tail.top + 0.16f, tail.z + 0.15f}), {1.6f, 0.05f, 0.3f}, 0.02f, lv_.body);
            for (float side : {-0.5f, 0.5f})
                kit.box(at({side * 1.2f, tail.top + 0.07f, tail.z + 0.15f}), {0.05f, 0.14f, 0.1f}, dark);
        }
        if (shape_.extras & static_cast<unsigned>(E::HoodScoop)) {
            const BodyStation& hood = st[st.size() - 2];
            kit.bevelBox(at({0, hood.top + 0.05f, hood.z - 0.7f}), {0.62f, 0.14f, 0.8f}, 0.05f, dark);
        }
        if (shape_.extras & static_cast<unsigned>(E::PickupBed)) {
            const BodyStation &a = st[0], &b = st[1];
            for (float side : {-1.0f, 1.0f})
                kit.bevelBox(at({side * (a.halfWidth * 0.93f - 0.04f), a.top + 0.06f, (a.z + b.z) * 0.5f}),
                             {0.08f, 0.12f, b.z - a.z}, 0.02f, lv_.body);
            kit.bevelBox(at({0, a.top + 0.06f, a.z + 0.09f}), {a.halfWidth * 1.8f, 0.12f, 0.08f}, 0.02f, lv_.body);
            // A roll bar behind the cab.
            kit.bevelBox(at({0, b.top + 0.28f, b.z - 0.12f}), {b.halfWidth * 1.7f, 0.07f, 0.07f}, 0.02f, dark);
            for (float side : {-1.0f, 1.0f})
                kit.box(at({side * b.halfWidth * 0.82f, b.top + 0.14f, b.z - 0.12f}), {0.07f, 0.3f, 0.07f}, dark);
        }
        if (shape_.extras & static_cast<unsigned>(E::RoofRails)) {
            // The rails cover the middle 80% between the two roof stations: on the Freemont 2.44
            // of 3.05, centred at z -0.775.
            const float z0 = st[1].z, z1 = st[2].z;
            for (float side : {-1.0f, 1.0f})
                kit.bevelBox(at({side * (st[1].topHalfWidth - 0.1f), shape_.roofHeight() + 0.05f, (z0 + z1) * 0.5f}),
                             {0.05f, 0.06f, (z1 - z0) * 0.8f}, 0.015f, dark);
        }
    }

    const CarShape& shape_;
    const Livery& lv_;
    // These start as empty curves because a Curve has no default constructor; the constructor's
    // body then replaces them.
    Curve bottom_{{}, {}}, belt_{{}, {}}, top_{{}, {}}, hw_{{}, {}}, thw_{{}, {}};
    float zBack_ = 0, zFront_ = 0, archR_ = 0;
    Zones zones_;
};

struct Parts {
    std::shared_ptr<engine::Mesh> body = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> glass = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> lamps = std::make_shared<engine::Mesh>();
};

// Makes all three meshes in one pass, since the skin is shared out between body and glass as it is
// laid. Each function below keeps one mesh and drops the others, so asking for all three repeats
// the loft.
Parts build(const CarShape& shape, const Livery& livery) {
    Parts parts;
    MeshKit body(*parts.body), glass(*parts.glass), lamps(*parts.lamps);
    BodyBuilder(shape, livery).build(body, glass, lamps);
    return parts;
}

}  // namespace

std::shared_ptr<engine::Mesh> carBodyMesh(const CarShape& shape, const Livery& livery) {
    return build(shape, livery).body;
}

std::shared_ptr<engine::Mesh> carGlassMesh(const CarShape& shape, const Livery& livery) {
    return build(shape, livery).glass;
}

// end() gives the lamps fixed colours and the livery does not alter their form, so any livery will
// do here.
std::shared_ptr<engine::Mesh> carLampsMesh(const CarShape& shape) { return build(shape, civilianLivery({})).lamps; }

}  // namespace game::world
