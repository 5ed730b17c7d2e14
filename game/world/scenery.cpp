/*
 * Decides where lamps, buildings and trees stand along a road network, and turns those lists into
 * meshes. Placement shares a grid of occupied ground: roads mark it first, buildings test and mark
 * it, and trees go last into what is left. Random choices come from seeded streams, so the number
 * and order of draws are part of the result. The mesh functions work from the finished lists
 * alone; glass and lit panes come from the same window walk, which is what keeps them lined up.
 */
#include "game/world/scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "game/world/mesh_kit.h"
#include "game/world/noise.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kCell = 3.0f;  // of the occupancy grid
constexpr float kLampHeight = 8.0f;
constexpr float kLampReach = 2.2f;  // the arm over the road
constexpr float kFloor = 3.3f;
constexpr float kBay = 3.2f;

// Cells of the ground taken by roads and buildings.
class Occupancy {
public:
    bool taken(float x, float z) const { return cells_.count(key(x, z)) > 0; }
    void take(float x, float z) { cells_.insert(key(x, z)); }
    // A rectangle (centre, half sizes, level axes) is free / gets taken, with a margin.
    template <class Fn>
    static void cover(Vec3 c, Vec3 ax, Vec3 az, float hx, float hz, Fn&& fn) {
        // Samples the rectangle every 1.5 m, half a cell, so a turned rectangle does not step over
        // the cells it crosses. A half size of 3 gives -3, -1.5, 0, 1.5 and 3; the small tolerance
        // keeps the last one despite rounding.
        for (float u = -hx; u <= hx + 1e-3f; u += kCell * 0.5f)
            for (float v = -hz; v <= hz + 1e-3f; v += kCell * 0.5f) fn(c + ax * u + az * v);
    }
    bool free(Vec3 c, Vec3 ax, Vec3 az, float hx, float hz) const {
        bool ok = true;
        // One taken sample spoils the whole rectangle, and after it no more lookups are made.
        cover(c, ax, az, hx, hz, [&](Vec3 p) { ok = ok && !taken(p.x, p.z); });
        return ok;
    }
    void claim(Vec3 c, Vec3 ax, Vec3 az, float hx, float hz) {
        cover(c, ax, az, hx, hz, [&](Vec3 p) { take(p.x, p.z); });
    }

private:
    static long long key(float x, float z) {
        // Floor keeps cells the same size on both sides of zero. The mask confines a negative iz
        // to the low 32 bits, so it does not disturb ix.
        const auto ix = static_cast<long long>(std::floor(x / kCell)),
                   iz = static_cast<long long>(std::floor(z / kCell));
        return (ix << 32) ^ (iz & 0xFFFFFFFF);
    }
    std::unordered_set<long long> cells_;
};

// Width from the asphalt's edge to the outer edge of the side strip. Dirt roads have no kerb to
// add; with the default style other roads give 0.5 + 3 = 3.5 m.
float sideOffset(const RoadStyle& st) {
    return st.surface == RoadSurface::Dirt ? st.sideWidth : st.kerbWidth + st.sideWidth;
}

bool nearJunction(const RoadLayout& roads, Vec3 p, float extra) {
    for (const LaidJunction& j : roads.junctions)
        if (levelDistance(p, j.centre) < j.radius + extra) return true;
    return false;
}

// Marks every cell within the road's drawn width (and a margin) as taken.
void claimRoads(const RoadLayout& roads, const RoadStyle& st, Occupancy& occ) {
    for (const LaidRoad& r : roads.roads) {
        // A 10 m road with the default sides is marked 5 + 3.5 + 1.5 = 10 m to each side of its
        // centre line.
        const float reach = r.halfWidth() + sideOffset(st) + 1.5f;
        for (const RoadSample& s : r.samples)
            for (float l = -reach; l <= reach; l += kCell * 0.5f) {
                const Vec3 p = s.position + s.right * l;
                occ.take(p.x, p.z);
            }
    }
    for (const LaidJunction& j : roads.junctions) {
        // A junction is marked as a disc, since its patch is wider than the roads crossing it; a
        // radius of 10.5 m reaches 16 m with the default sides.
        const float reach = j.radius + sideOffset(st) + 2;
        for (float x = -reach; x <= reach; x += kCell * 0.5f)
            for (float z = -reach; z <= reach; z += kCell * 0.5f)
                if (x * x + z * z <= reach * reach) occ.take(j.centre.x + x, j.centre.z + z);
    }
}

Color pickColor(Dice& d, std::initializer_list<Color> palette) {
    // Uses two draws, one for the palette entry and one for a brightness between 0.92 and 1.06, so
    // neighbours with the same base colour still differ.
    const int n = static_cast<int>(palette.size());
    return shade(*(palette.begin() + d.pick(n)), d.range(0.92f, 1.06f));
}

Color buildingColor(int kind, Dice& d) {
    switch (kind) {
        case kShop:
        case kOffice:
            return pickColor(d, {{0.86f, 0.80f, 0.68f, 1},
                                 {0.70f, 0.42f, 0.32f, 1},
                                 {0.78f, 0.78f, 0.76f, 1},
                                 {0.62f, 0.66f, 0.70f, 1},
                                 {0.90f, 0.88f, 0.82f, 1},
                                 {0.55f, 0.50f, 0.45f, 1}});
        case kTower:
            return pickColor(d, {{0.45f, 0.55f, 0.66f, 1}, {0.70f, 0.72f, 0.74f, 1}, {0.35f, 0.40f, 0.48f, 1}});
        case kHouse:
            return pickColor(d, {{0.93f, 0.90f, 0.82f, 1},
                                 {0.82f, 0.70f, 0.55f, 1},
                                 {0.76f, 0.82f, 0.86f, 1},
                                 {0.88f, 0.78f, 0.60f, 1}});
        case kWarehouse:
            return pickColor(d, {{0.60f, 0.64f, 0.66f, 1}, {0.45f, 0.52f, 0.60f, 1}, {0.72f, 0.66f, 0.55f, 1}});
        case kContainers:
            return pickColor(d, {{0.75f, 0.20f, 0.15f, 1},
                                 {0.15f, 0.35f, 0.65f, 1},
                                 {0.20f, 0.55f, 0.30f, 1},
                                 {0.85f, 0.50f, 0.12f, 1},
                                 {0.55f, 0.55f, 0.58f, 1}});
        default:
            return pickColor(d, {{0.55f, 0.18f, 0.14f, 1}, {0.50f, 0.42f, 0.32f, 1}});
    }
}

// Ranges in metres for width along the road, depth away from it, height, and the gap left before
// the next building.
struct KindSize {
    float w0, w1, d0, d1, h0, h1, gap0, gap1;
};
KindSize sizeOf(int kind) {
    switch (kind) {
        case kShop:
            return {12, 22, 12, 18, 7, 14, 1, 4};
        case kOffice:
            return {14, 26, 14, 22, 14, 26, 2, 6};
        case kTower:
            return {16, 26, 16, 26, 32, 58, 6, 14};
        case kHouse:
            return {8, 12, 8, 11, 5.5f, 7.5f, 6, 16};
        case kWarehouse:
            return {30, 55, 18, 28, 8, 13, 6, 14};
        case kContainers:
            // The width is fixed, and the depth gives two or three rows in buildingBody. The
            // height drawn from this range is replaced in placeBuildings by a whole number of
            // levels.
            return {12.2f, 12.2f, 5, 10, 2.6f, 7.8f, 3, 8};
        default:
            // Barns: the gap of 60 to 160 m spreads them thinly along a road.
            return {16, 20, 10, 14, 7, 9, 60, 160};
    }
}

// What fronts a road in each style, drawn by a die.
int frontKind(SceneryStyle style, Dice& d) {
    // A single draw is made whatever the style, and the thresholds are cumulative: at the docks
    // 0.45 to 0.85 gives containers and the rest above it offices.
    const float r = d.next();
    switch (style) {
        case SceneryStyle::Town:
            return r < 0.6f ? kShop : kOffice;
        case SceneryStyle::Suburb:
            return r < 0.8f ? kHouse : kWarehouse;
        case SceneryStyle::Docks:
            return r < 0.45f ? kWarehouse : r < 0.85f ? kContainers : kOffice;
        case SceneryStyle::Country:
            return kBarn;
    }
    return kShop;
}

void placeBuildings(const RoadLayout& roads, const RoadStyle& st, const SceneryParams& p, const GroundHeight& ground,
                    Occupancy& occ, std::vector<BuildingSpot>& out) {
    // Buildings and trees have separate streams, so drawing more trees does not move a building.
    Dice dice(p.seed * 31u + 7u);
    const float edge = sideOffset(st);
    for (const LaidRoad& r : roads.roads) {
        // Only the stretch between the junctions is built on.
        const float start = r.samples[static_cast<size_t>(r.first)].distance;
        const float end = r.samples[static_cast<size_t>(r.last)].distance;
        for (int side : {1, -1}) {
            // Two rows: the frontage, and taller buildings behind it in town.
            for (int row = 0; row < (p.style == SceneryStyle::Town ? 2 : 1); ++row) {
                // A random start of up to 10 m, drawn anew for each side and row, keeps the fronts
                // from lining up across the road.
                float d = start + dice.range(0, 10);
                while (d < end) {
                    const int kind = row == 1 ? kTower : frontKind(p.style, dice);
                    const KindSize k = sizeOf(kind);
                    const float w = dice.range(k.w0, k.w1), dep = dice.range(k.d0, k.d1);
                    const float gap = dice.range(k.gap0, k.gap1);
                    // Drawn after the sizes, so a plot left empty still has a width and a gap to
                    // step over.
                    const bool build = dice.next() < p.buildings;
                    // The frame is taken at the middle of the front, so on a bend the building is
                    // square to the road at its own centre.
                    const RoadSample s = r.at(d + w * 0.5f);
                    const float setback = row == 0 ? dice.range(1.5f, 4.0f) : dice.range(30, 45);
                    // Distance from the centre line to the building's middle: a 10 m road with 3.5
                    // m sides, a 2 m setback and 14 m of depth gives 5 + 3.5 + 2 + 7 = 17.5 m.
                    const float lateral = r.halfWidth() + edge + setback + dep * 0.5f;
                    // The building's local +z points at the road; doors, shop fronts and awnings
                    // are all put on that side.
                    const Vec3 az = s.right * static_cast<float>(-side);  // front faces the road
                    const Vec3 ax = engine::cross(Vec3::up(), az);
                    // Decides the next step along the road too. A placed building or a deliberate
                    // gap moves on by width plus gap; a failed try moves 6 m and draws a new kind
                    // and size.
                    bool placed = false;
                    // Where it does not fit (a bend, the road's cells) a little further back.
                    for (float back : {0.0f, 5.0f}) {
                        Vec3 c = s.position + s.right * ((lateral + back) * static_cast<float>(side));
                        // The test leaves 1 m round the walls, and the junction check adds half
                        // the width, so a long front does not reach into the crossing.
                        if (!build || placed || nearJunction(roads, c, w * 0.5f + 6) ||
                            !occ.free(c, ax, az, w * 0.5f + 1, dep * 0.5f + 1))
                            continue;
                        // Claimed at once, so later buildings, in this row or along other roads,
                        // and the trees keep clear of it. The margin is a little wider than the
                        // one tested.
                        occ.claim(c, ax, az, w * 0.5f + 1.5f, dep * 0.5f + 1.5f);
                        // Stand on the lowest corner, sunk a little, so nothing floats.
                        float base = 1e9f;
                        for (float u : {-0.5f, 0.5f})
                            for (float v : {-0.5f, 0.5f}) {
                                const Vec3 q = c + ax * (u * w) + az * (v * dep);
                                base = std::min(base, ground(q.x, q.z));
                            }
                        // The 0.3 m sunk here is added to the height below, so the roof still
                        // stands the drawn height above the lowest corner.
                        c.y = base - 0.3f;
                        // Values in braces are evaluated from left to right, so the height is
                        // drawn before the colour. Swapping them would change everything drawn
                        // afterwards.
                        BuildingSpot b{
                            c, w, dep, dice.range(k.h0, k.h1) + 0.3f, yawOf(az), kind, buildingColor(kind, dice)};
                        // One to three levels of 2.6 m plus the sunk part: 2.9, 5.5 or 8.1 m.
                        // buildingBody works the number of levels back out of this height, so the
                        // two formulas must stay in step.
                        if (kind == kContainers) b.height = 2.6f * static_cast<float>(1 + dice.pick(3)) + 0.3f;
                        out.push_back(b);
                        placed = true;
                    }
                    // A frontage meant to be built on but left open is tried again a few metres on.
                    d += placed || !build ? w + gap : 6.0f;
                }
            }
        }
    }
}

void placeLamps(const RoadLayout& roads, const RoadStyle& st, const SceneryParams& p, const GroundHeight& ground,
                std::vector<LampSpot>& out) {
    // Zero turns lamps off; it would also keep the loop below from advancing.
    if (p.lampSpacing <= 0) return;
    // In town the post stands just behind the kerb, 1.1 m from the asphalt by default. Elsewhere
    // it stands half a metre beyond the middle of the side strip.
    const float edge = st.surface == RoadSurface::Town ? st.kerbWidth + 0.6f : sideOffset(st) * 0.5f + 0.5f;
    for (const LaidRoad& r : roads.roads) {
        const float start = r.samples[static_cast<size_t>(r.first)].distance;
        const float end = r.samples[static_cast<size_t>(r.last)].distance;
        for (int side : {1, -1}) {
            // The left side starts half a spacing in, so lamps alternate across the road. At 30 m
            // they stand at 0, 30, 60 on the right and 15, 45, 75 on the left.
            for (float d = start + (side > 0 ? 0.0f : p.lampSpacing * 0.5f); d <= end; d += p.lampSpacing) {
                const RoadSample s = r.at(d);
                Vec3 base = s.position + s.right * ((r.halfWidth() + edge) * static_cast<float>(side));
                if (nearJunction(roads, base, 4)) continue;
                // A town post stands on the raised pavement, whose height follows the road;
                // elsewhere it stands on the terrain.
                base.y = st.surface == RoadSurface::Town ? s.position.y + st.kerbHeight : ground(base.x, base.z);
                // The direction points back across the road; the arm, the lamp head and the light
                // pool all follow it.
                out.push_back({base, s.right * static_cast<float>(-side)});
            }
        }
    }
}

void placeTrees(const RoadLayout& roads, const RoadStyle& st, const SceneryParams& p, const GroundHeight& ground,
                Occupancy& occ, std::vector<TreeSpot>& out) {
    if (p.trees <= 0) return;
    Dice dice(p.seed * 131u + 3u);
    // One candidate per grid square, so the square's size caps the density: 22 m in town, 13 m
    // elsewhere.
    const float cell = p.style == SceneryStyle::Town ? 22.0f : 13.0f;
    const float clear = sideOffset(st) + 3;
    // The area is given in two dimensions, so its y holds the z bound.
    for (float z = p.areaMin.y; z < p.areaMax.y; z += cell)
        for (float x = p.areaMin.x; x < p.areaMax.x; x += cell) {
            // A random spot inside the square hides the grid while still spreading the trees out.
            const float px = x + dice.range(0, cell), pz = z + dice.range(0, cell);
            // Woods in patches, thinning out between them.
            const float wood = fbm(px / 180.0f, pz / 180.0f, 3, p.seed + 11) * 0.5f + 0.5f;
            // Outside town, noise of 0.5 gives 0.8 - 0.35 = 0.45, below 0.25 it rests at 0.05, and
            // above about 0.84 it is a full 1, before the density setting scales it. In town the
            // chance is even all over.
            const float chance =
                p.trees * (p.style == SceneryStyle::Town ? 0.25f : std::clamp(wood * 1.6f - 0.35f, 0.05f, 1.0f));
            // All of a tree's numbers are drawn before it can be rejected, so a square uses six
            // draws either way. Changing the density then adds or removes trees without moving the
            // others.
            const float roll = dice.next();
            const float h = dice.range(6, 14), rad = dice.range(1.8f, 3.2f);
            const int kind = dice.next() < (p.style == SceneryStyle::Country ? 0.6f : 0.3f) ? 0 : 1;
            if (roll > chance || occ.taken(px, pz)) continue;
            // The grid only knows the trunk's cell, so the crown is checked here: a 2.5 m crown
            // beside a 10 m road with 3.5 m sides must stand 5 + 6.5 + 2.5 = 14 m from the centre
            // line.
            const auto near = roads.nearest({px, 0, pz}, 30);
            if (near.road >= 0 && near.distance < roads.roads[static_cast<size_t>(near.road)].halfWidth() + clear + rad)
                continue;
            // Sunk 0.2 m so the trunk still meets the ground on a slope.
            out.push_back({{px, ground(px, pz) - 0.2f, pz}, h, rad, kind});
        }
}

Mat4 at(Vec3 p, float yawDeg = 0) { return Mat4::trs(p, Quat::euler(0, yawDeg, 0), Vec3::one()); }

const Color kPole{0.42f, 0.44f, 0.46f, 1};
const Color kGlass{0.16f, 0.21f, 0.28f, 1};

// Every window of a building: its four corners (world space), its outward
// normal, and whether it is a shop front.
template <class Fn>
void forEachWindow(const BuildingSpot& b, Fn&& fn) {
    const Mat4 m = at(b.centre, b.yaw);
    const float hw = b.width * 0.5f, hd = b.depth * 0.5f;
    if (b.kind == kContainers || b.kind == kBarn) return;
    int index = 0;
    // A wall as its lower left corner seen from outside, a direction to walk along it, and its
    // outward side, so one loop can serve all four walls.
    struct Face {
        Vec3 origin, along, out;
        float length;
    };
    // The front, at local +z, has to stay first: the shop front and the warehouse rule below go by
    // this index.
    const Face faces[] = {{{-hw, 0, hd}, {1, 0, 0}, {0, 0, 1}, b.width},
                          {{hw, 0, -hd}, {-1, 0, 0}, {0, 0, -1}, b.width},
                          {{hw, 0, hd}, {0, 0, -1}, {1, 0, 0}, b.depth},
                          {{-hw, 0, -hd}, {0, 0, 1}, {-1, 0, 0}, b.depth}};
    const bool shop = b.kind == kShop || b.kind == kOffice;
    for (int f = 0; f < 4; ++f) {
        const Face& face = faces[f];
        const Vec3 n = m.transformVector(face.out).normalized();
        // Offices have the long pane too. It leaves 1 m at each end, runs from 0.6 to 3.4 m up,
        // and stands 3 cm off the wall so the two surfaces do not flicker through each other.
        if (shop && f == 0) {
            // The shop front: one long pane at street level.
            const Vec3 a = face.origin + face.along * 1.0f + Vec3{0, 0.6f, 0} + face.out * 0.03f;
            const Vec3 bb = face.origin + face.along * (face.length - 1.0f) + Vec3{0, 0.6f, 0} + face.out * 0.03f;
            fn(m.transformPoint(a), m.transformPoint(bb), m.transformPoint(bb + Vec3{0, 2.8f, 0}),
               m.transformPoint(a + Vec3{0, 2.8f, 0}), n, true, index++);
        }
        // Warehouses have windows on the front only.
        if (b.kind == kWarehouse && f > 0) continue;
        // Upper windows over a shop front begin at 4.4 m, above the pane's top at 3.4 m. A
        // warehouse starts 3 m below its top, which leaves room for exactly one row.
        const float firstFloor = shop ? 4.4f : b.kind == kWarehouse ? b.height - 3.0f : 1.6f;
        const float winW = b.kind == kTower ? 2.4f : 1.5f, winH = b.kind == kTower ? 2.4f : 1.7f;
        // A 20 m wall fits five bays of 3.2 m; the 4 m left over is split into margins of 2 m, and
        // the first window is centred at 3.6 m. A very short wall still gets one.
        const int bays = std::max(1, static_cast<int>((face.length - 1.5f) / kBay));
        const float margin = (face.length - static_cast<float>(bays) * kBay) * 0.5f;
        // A row is added only while its top stays more than 0.8 m below the building's height, so
        // glass does not run into the roof edge.
        for (float y = firstFloor; y + winH < b.height - 0.8f; y += kFloor)
            for (int k = 0; k < bays; ++k) {
                const float u = margin + (static_cast<float>(k) + 0.5f) * kBay;
                const Vec3 c0 = face.origin + face.along * (u - winW * 0.5f) + Vec3{0, y, 0} + face.out * 0.03f;
                const Vec3 c1 = c0 + face.along * winW;
                fn(m.transformPoint(c0), m.transformPoint(c1), m.transformPoint(c1 + Vec3{0, winH, 0}),
                   m.transformPoint(c0 + Vec3{0, winH, 0}), n, false, index++);
            }
    }
}

void buildingBody(MeshKit& kit, const BuildingSpot& b) {
    // Local space has its origin on the ground under the middle and +z toward the road. Boxes are
    // centred on their own origin, so each is lifted by half its height.
    const Mat4 m = at(b.centre, b.yaw);
    const Color roof = shade(b.color, 0.75f);
    switch (b.kind) {
        case kHouse: {
            // The roof takes the top 2.2 m, so the ridge, not the wall, ends at the building's
            // height.
            const float wall = b.height - 2.2f;
            kit.bevelBox(m * Mat4::translation({0, wall * 0.5f, 0}), {b.width, wall, b.depth}, 0.08f, b.color);
            // A pitched roof along the width, with gables.
            const Color tiles{0.55f, 0.22f, 0.16f, 1};
            // The roof reaches 0.3 m past the end walls and 0.4 m past the front and back, forming
            // eaves.
            const float hw = b.width * 0.5f + 0.3f, hd = b.depth * 0.5f + 0.4f;
            const Vec3 r0 = m.transformPoint({-hw, wall, -hd}), r1 = m.transformPoint({hw, wall, -hd});
            const Vec3 r2 = m.transformPoint({hw, wall, hd}), r3 = m.transformPoint({-hw, wall, hd});
            const Vec3 ridge0 = m.transformPoint({-hw, b.height, 0}), ridge1 = m.transformPoint({hw, b.height, 0});
            const Vec3 up = m.transformVector({0, 1, 0});
            // Each slope is told to face up and outward, and facet picks the winding from that, so
            // the corner order does not matter as long as it goes round the face.
            kit.facet(r0, r1, ridge1, ridge0, tiles, up + m.transformVector({0, 0, -1}));
            kit.facet(r3, r2, ridge1, ridge0, tiles, up + m.transformVector({0, 0, 1}));
            // The triangles under the ridge close the roof's ends and take the wall colour.
            kit.facet(r0, r3, ridge0, b.color, m.transformVector({-1, 0, 0}));
            kit.facet(r1, r2, ridge1, b.color, m.transformVector({1, 0, 0}));
            kit.box(m * Mat4::translation({0, 1.1f, b.depth * 0.5f + 0.02f}), {1.1f, 2.2f, 0.08f},
                    {0.35f, 0.22f, 0.14f, 1});
            break;
        }
        case kContainers: {
            // Rows of containers two deep, stacked.
            Dice d(static_cast<uint32_t>(b.centre.x * 13 + b.centre.z * 7));
            // Containers are 2.5 m deep with their gap, and part rows are dropped: 7 m of depth
            // gives two.
            const int rows = std::max(1, static_cast<int>(b.depth / 2.5f));
            // Undoes the height formula of placeBuildings: (5.5 - 0.3) / 2.6 = 2 levels. Rounding
            // matters, since truncating a 1.9999 would lose one.
            const int levels = std::max(1, static_cast<int>(std::round((b.height - 0.3f) / 2.6f)));
            // The extra 0.3 m makes up for the sunk base. Boxes are slightly smaller than their
            // 2.6 m by 2.5 m spacing, which leaves visible seams, and each draws its own colour in
            // place of the building's.
            for (int r = 0; r < rows; ++r)
                for (int lv = 0; lv < levels; ++lv)
                    kit.box(m * Mat4::translation({0, 1.3f + 2.6f * static_cast<float>(lv) + 0.3f,
                                                   -b.depth * 0.5f + 1.25f + 2.5f * static_cast<float>(r)}),
                            {b.width, 2.55f, 2.4f}, buildingColor(kContainers, d));
            break;
        }
        case kWarehouse: {
            kit.box(m * Mat4::translation({0, b.height * 0.5f, 0}), {b.width, b.height, b.depth}, b.color);
            // A lower, narrower block on top stands for the raised roof.
            kit.box(m * Mat4::translation({0, b.height + 0.4f, 0}), {b.width * 0.98f, 0.8f, b.depth * 0.7f}, roof);
            // Two loading doors, a quarter of the width to each side of the middle, 3 cm forward
            // of the wall so they are not lost in it.
            for (float u : {-0.25f, 0.25f})
                kit.box(m * Mat4::translation({u * b.width, 2.7f, b.depth * 0.5f + 0.03f}), {5, 5.4f, 0.1f},
                        shade(b.color, 0.55f));
            break;
        }
        case kBarn: {
            kit.box(m * Mat4::translation({0, b.height * 0.35f, 0}), {b.width, b.height * 0.7f, b.depth}, b.color);
            // The walls take 70% of the height. Here the ridge runs from front to back, unlike the
            // house, so the gable faces the road.
            const float hw = b.width * 0.5f, hd = b.depth * 0.5f + 0.3f, wall = b.height * 0.7f;
            const Vec3 up = m.transformVector({0, 1, 0});
            const Color tin{0.45f, 0.45f, 0.48f, 1};
            const Vec3 e0 = m.transformPoint({-hw - 0.3f, wall, -hd}), e1 = m.transformPoint({-hw - 0.3f, wall, hd});
            const Vec3 e2 = m.transformPoint({hw + 0.3f, wall, hd}), e3 = m.transformPoint({hw + 0.3f, wall, -hd});
            const Vec3 ridge0 = m.transformPoint({0, b.height, -hd}), ridge1 = m.transformPoint({0, b.height, hd});
            kit.facet(e0, e1, ridge1, ridge0, tin, up + m.transformVector({-1, 0, 0}));
            kit.facet(e3, e2, ridge1, ridge0, tin, up + m.transformVector({1, 0, 0}));
            // The gables stand 0.3 m in from the roof's ends, flush with the walls, leaving the
            // tin to overhang.
            kit.facet(m.transformPoint({-hw, wall, hd - 0.3f}), m.transformPoint({hw, wall, hd - 0.3f}),
                      m.transformPoint({0, b.height, hd - 0.3f}), b.color, m.transformVector({0, 0, 1}));
            kit.facet(m.transformPoint({-hw, wall, -hd + 0.3f}), m.transformPoint({hw, wall, -hd + 0.3f}),
                      m.transformPoint({0, b.height, -hd + 0.3f}), b.color, m.transformVector({0, 0, -1}));
            kit.box(m * Mat4::translation({0, 2.2f, b.depth * 0.5f + 0.03f}), {4.5f, 4.4f, 0.1f},
                    {0.92f, 0.9f, 0.85f, 1});
            break;
        }
        // Shops, offices and towers share one block shape and differ in size, colour and windows.
        default: {
            kit.bevelBox(m * Mat4::translation({0, b.height * 0.5f, 0}), {b.width, b.height, b.depth}, 0.15f, b.color);
            // A parapet, a plant room on the roof, and an awning over a shop.
            kit.box(m * Mat4::translation({0, b.height + 0.3f, 0}), {b.width - 0.4f, 0.6f, b.depth - 0.4f}, roof);
            // Takes a share of the roof but at most 6 by 5 m, so it does not grow with the widest
            // buildings.
            kit.box(m * Mat4::translation({b.width * 0.15f, b.height + 1.2f, -b.depth * 0.1f}),
                    {std::min(6.0f, b.width * 0.3f), 1.8f, std::min(5.0f, b.depth * 0.3f)}, shade(roof, 0.9f));
            if (b.kind == kShop) {
                // Seeding from the position gives the same awning colour at each rebuild without
                // storing it in the spot.
                Dice d(static_cast<uint32_t>(b.centre.x * 3 + b.centre.z * 5));
                const Color awning = pickColor(d, {{0.70f, 0.15f, 0.12f, 1},
                                                   {0.15f, 0.35f, 0.55f, 1},
                                                   {0.20f, 0.45f, 0.25f, 1},
                                                   {0.85f, 0.65f, 0.15f, 1}});
                // At 3.7 m it fits between the shop pane's top at 3.4 m and the first upper
                // windows at 4.4 m. It starts at the wall and reaches 1.6 m out.
                kit.box(m * Mat4::translation({0, 3.7f, b.depth * 0.5f + 0.8f}), {b.width - 1.5f, 0.15f, 1.6f}, awning);
            }
            break;
        }
    }
}

void tree(MeshKit& kit, const TreeSpot& t, TreeLook look, float tint) {
    const Color trunk{0.36f, 0.25f, 0.16f, 1};
    const Mat4 base = Mat4::translation(t.base);
    // The trunk stops at 45% of the height, inside the crown, which begins lower down.
    kit.cylinder(base, t.radius * 0.14f, t.height * 0.45f, 6, trunk);
    // In snow most of the broadleaves stand as firs: white blobs read as nothing.
    const bool conifer = t.kind == 0 || (look == TreeLook::Winter && tint < 1.09f);
    // treesMesh passes a tint from 0.85 to 1.15, so the 1.09 limit turns about four fifths of the
    // winter broadleaves into firs. Changing that range changes the share.
    if (conifer) {
        Color needles = look == TreeLook::Winter ? Color{0.20f, 0.32f, 0.26f, 1} : Color{0.14f, 0.34f, 0.18f, 1};
        needles = shade(needles, tint);
        const Color snow{0.93f, 0.95f, 0.98f, 1};
        // The lower cone spans 22% to 72% of the height and the upper one 50% to 100%; the overlap
        // hides the joint. In winter the upper cone is snow.
        kit.cone(base * Mat4::translation({0, t.height * 0.22f, 0}), t.radius, t.height * 0.5f, 8, needles);
        kit.cone(base * Mat4::translation({0, t.height * 0.5f, 0}), t.radius * 0.72f, t.height * 0.5f, 8,
                 look == TreeLook::Winter ? snow : needles);
    } else {
        Color leaves;
        switch (look) {
            case TreeLook::Summer:
                leaves = {0.24f, 0.48f, 0.20f, 1};
                break;
            case TreeLook::Winter:
                leaves = {0.88f, 0.90f, 0.94f, 1};
                break;
            case TreeLook::Autumn: {
                static const Color kAutumn[] = {{0.85f, 0.45f, 0.10f, 1},
                                                {0.72f, 0.22f, 0.10f, 1},
                                                {0.90f, 0.68f, 0.15f, 1},
                                                {0.55f, 0.30f, 0.12f, 1}};
                // The tint doubles as a selector: 0.905 becomes 90, and 90 % 4 = 2 takes the third
                // colour. The colour is then shaded by the same tint.
                leaves = kAutumn[static_cast<size_t>(tint * 100) % 4];
                break;
            }
        }
        leaves = shade(leaves, tint);
        const float r = t.radius;
        // The tint also turns the crown, by about 77 to 103 degrees, so the blocks do not all line
        // up.
        kit.bevelBox(base * Mat4::trs({0, t.height * 0.62f, 0}, Quat::euler(0, tint * 90, 0), Vec3::one()),
                     {r * 2, t.height * 0.55f, r * 2}, r * 0.55f, leaves);
        // A smaller, brighter block, set off centre and turned 45 degrees, tops the crown; its
        // upper face is at the tree's full height.
        kit.bevelBox(base * Mat4::trs({r * 0.3f, t.height * 0.85f, -r * 0.2f}, Quat::euler(0, 45, 0), Vec3::one()),
                     {r * 1.3f, t.height * 0.3f, r * 1.3f}, r * 0.4f, shade(leaves, 1.08f));
    }
}

}  // namespace

SceneryLayout layOutScenery(const RoadLayout& roads, const RoadStyle& style, const SceneryParams& p,
                            const GroundHeight& ground) {
    SceneryLayout out;
    Occupancy occ;
    // Has to come before buildings and trees, which look at the marked cells. Lamps do not use the
    // grid, since they belong on the roadside strip that is marked here.
    claimRoads(roads, style, occ);
    placeLamps(roads, style, p, ground, out.lamps);
    placeBuildings(roads, style, p, ground, occ, out.buildings);
    // A country track gets a farm or two where there is room.
    if (p.style == SceneryStyle::Country && out.buildings.size() > 3) out.buildings.resize(3);
    // Runs after the buildings so that trees see the ground those have claimed.
    placeTrees(roads, style, p, ground, occ, out.trees);
    return out;
}

// 2.2 m out from the post toward the road and 7.6 m up. Head and pool are both placed from this
// point, so changing it moves them together.
Vec3 lampLightPoint(const LampSpot& l) { return l.base + l.toward * kLampReach + Vec3{0, kLampHeight - 0.4f, 0}; }

std::shared_ptr<engine::Mesh> lampPostsMesh(const std::vector<LampSpot>& lamps) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    for (const LampSpot& l : lamps) {
        const float yaw = yawOf(l.toward);
        kit.cylinder(Mat4::translation(l.base), 0.11f, kLampHeight, 6, kPole);
        kit.box(at(l.base + Vec3{0, 0.3f, 0}, yaw), {0.35f, 0.6f, 0.35f}, shade(kPole, 0.8f));
        // Centred half way along the reach and turned so that its local z runs toward the road.
        // The extra 0.2 m lets it overlap the post and run past the light point.
        kit.box(at(l.base + l.toward * (kLampReach * 0.5f) + Vec3{0, kLampHeight - 0.1f, 0}, yaw),
                {0.12f, 0.12f, kLampReach + 0.2f}, kPole);
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> lampHeadsMesh(const std::vector<LampSpot>& lamps) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    for (const LampSpot& l : lamps)
        kit.bevelBox(at(lampLightPoint(l) + Vec3{0, 0.25f, 0}, yawOf(l.toward)), {0.45f, 0.16f, 0.9f}, 0.05f,
                     Color::white());
    return mesh;
}

std::shared_ptr<engine::Mesh> lightPoolsMesh(const std::vector<LampSpot>& lamps, float lift, float kerbStep,
                                             float kerbReach) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    constexpr int kSegments = 20;
    // Bright under the lamp, falling off softly: a sodium pool on the road.
    constexpr std::array<std::pair<float, float>, 5> kRings = {
        {{0.0f, 0.8f}, {2.5f, 0.66f}, {5.0f, 0.38f}, {7.5f, 0.13f}, {9.5f, 0.0f}}};
    for (const LampSpot& l : lamps) {
        Vec3 c = lampLightPoint(l);
        // Brings the pool down from a base standing on a 0.15 m kerb to the road's level, then
        // raises it by the lift so it does not lie in the surface.
        c.y = l.base.y - 0.15f + lift;
        // The part that falls on the pavement (behind the kerb line, on the
        // lamp's side) sits a kerb higher.
        auto onGround = [&](Vec3 p) {
            // Measures how far the point lies from the post in the road's direction; anything
            // short of kerbReach, including all that is behind the post, goes up by the step. A
            // step of 0 keeps the pool flat.
            if (kerbStep > 0 && engine::dot(p - l.base, l.toward) < kerbReach) p.y += kerbStep;
            return p;
        };
        std::vector<uint32_t> prev;
        // Each ring is 20 vertices of falling alpha, joined to the ring before it, and blending
        // across the bands gives the soft edge. The first has radius 0, so its vertices share one
        // spot and the innermost band becomes a fan of triangles.
        for (const auto& [r, alpha] : kRings) {
            std::vector<uint32_t> row;
            for (int k = 0; k < kSegments; ++k) {
                const float a = 2 * engine::kPi * static_cast<float>(k) / kSegments;
                row.push_back(
                    kit.vertex(onGround(c + Vec3{std::cos(a) * r, 0, std::sin(a) * r}), Vec3::up(), {1, 1, 1, alpha}));
            }
            if (!prev.empty())
                for (int k = 0; k < kSegments; ++k) {
                    // The last vertex joins back to the first, closing the ring.
                    const auto i = static_cast<size_t>(k), j = static_cast<size_t>((k + 1) % kSegments);
                    // Counter-clockwise seen from above.
                    const bool up =
                        facetNormal(mesh->positions[prev[i]], mesh->positions[row[i]], mesh->positions[row[j]]).y > 0;
                    // The test used one inner and two outer vertices, because the inner pair
                    // coincides at the centre and would give no normal. The result picks the
                    // corner order that faces up.
                    if (up)
                        kit.quad(prev[i], row[i], row[j], prev[j]);
                    else
                        kit.quad(prev[i], prev[j], row[j], row[i]);
                }
            prev = std::move(row);
        }
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> buildingsMesh(const std::vector<BuildingSpot>& buildings) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    for (const BuildingSpot& b : buildings) {
        buildingBody(kit, b);
        // Panes take the wall's outward normal as their facing direction, so the order of the
        // corners handed over does not decide which side is visible.
        forEachWindow(b,
                      [&](Vec3 a, Vec3 c1, Vec3 c2, Vec3 d, Vec3 n, bool, int) { kit.facet(a, c1, c2, d, kGlass, n); });
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> litWindowsMesh(const std::vector<BuildingSpot>& buildings, uint32_t seed) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    // Counts all windows across all buildings, lit or not, so a window's state depends on its
    // place in the list; inserting a building changes the pattern after it.
    uint32_t n = 0;
    for (const BuildingSpot& b : buildings)
        forEachWindow(b, [&](Vec3 a, Vec3 c1, Vec3 c2, Vec3 d, Vec3 normal, bool shopFront, int) {
            const float r = hash01(n++, seed);
            // Ordinary windows stay dark for 45% of the values; shop fronts are lit regardless.
            if (!shopFront && r < 0.45f) return;
            // A further 2 cm in front of the dark glass, which is drawn in the same place by
            // buildingsMesh.
            const Vec3 lift = normal * 0.02f;
            // The value that lit the window also sets its brightness: 0.45 gives 0.885 and values
            // near 1 give almost 1.05.
            const Color warm =
                shopFront ? Color{1.0f, 0.95f, 0.85f, 1} : shade({1.0f, 0.85f, 0.6f, 1}, 0.75f + 0.3f * r);
            kit.facet(a + lift, c1 + lift, c2 + lift, d + lift, warm, normal);
        });
    return mesh;
}

std::shared_ptr<engine::Mesh> treesMesh(const std::vector<TreeSpot>& trees, TreeLook look, uint32_t seed) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    uint32_t n = 0;
    // The tint comes from the tree's place in the list and the seed, between 0.85 and 1.15. It
    // sets brightness, crown angle, autumn colour and the winter shape, so the same list and seed
    // give the same trees.
    for (const TreeSpot& t : trees) tree(kit, t, look, 0.85f + 0.3f * hash01(n++, seed));
    return mesh;
}

}  // namespace game::world
