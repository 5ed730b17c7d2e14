/*
 * Builds a whole city plan from a short description: a grid of streets centred on the origin, the
 * blocks between them, a band of buildings outside the ring, and street lamps. One Planner object
 * fills one plan, and its steps share that plan and a single seeded dice. Later steps read what
 * earlier ones stored, so their order matters twice: for the data and for the sequence of random
 * draws. An added, removed or moved draw changes whatever is drawn after it.
 */
#include "game/world/city_plan.h"

#include <algorithm>
#include <cmath>

#include "game/world/mesh_kit.h"
#include "game/world/noise.h"

namespace game::world {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float kKerbWidth = 0.5f;
constexpr float kPavement = 3.0f;
constexpr float kKerbHeight = 0.1f;
// The ground starts under the pavement, a little below it, so the two never
// show a seam; block corners are cut where the kerbed corners swing in.
constexpr float kGroundInset = 0.5f;
constexpr float kCornerCut = 3.0f;
constexpr float kLampSpacing = 36.0f;
constexpr float kLampCornerReach = 16.0f;  // lamps this near a street's ends stand beside open lots too

Color pick(Dice& d, std::initializer_list<Color> palette) {
    // Takes two draws, one for the palette entry and one for a slight change of brightness. The
    // palette must not be empty.
    return shade(*(palette.begin() + d.pick(static_cast<int>(palette.size()))), d.range(0.92f, 1.06f));
}

Color frontColor(Dice& d) {
    return pick(d, {{0.86f, 0.78f, 0.64f, 1},
                    {0.72f, 0.40f, 0.30f, 1},
                    {0.80f, 0.80f, 0.77f, 1},
                    {0.60f, 0.65f, 0.70f, 1},
                    {0.92f, 0.86f, 0.74f, 1},
                    {0.56f, 0.48f, 0.42f, 1},
                    {0.66f, 0.56f, 0.40f, 1}});
}

Color towerColor(Dice& d) {
    return pick(
        d, {{0.42f, 0.54f, 0.66f, 1}, {0.70f, 0.72f, 0.75f, 1}, {0.34f, 0.40f, 0.50f, 1}, {0.55f, 0.62f, 0.58f, 1}});
}

// Outward directions of a block's four sides: south (-z), north (+z), west (-x), east (+x).
const Vec3 kSideOut[4] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};

// For a single use: run() moves the plan out, so a second call would start from a moved-from plan.
class Planner {
public:
    explicit Planner(const CityDesc& desc) : dice_(desc.seed * 977u + 13u) {
        plan_.desc = desc;
        plan_.style.surface = RoadSurface::Town;
        plan_.style.kerbWidth = kKerbWidth;
        plan_.style.sideWidth = kPavement;
        plan_.style.kerbHeight = kKerbHeight;
        // One centimetre below the top of the pavement, 0.09 against 0.10, so the pavement covers
        // the ground where they overlap.
        plan_.groundY = kKerbHeight - 0.01f;
    }

    CityPlan run() {
        streets();
        // The street descriptions must be complete here. The outer band needs the junction
        // outlines from this layout, and the lamps need its samples as well as the blocks and
        // kinds stored by block().
        const RoadLayout layout = layOutRoads(plan_.roads);
        const CityDesc& s = plan_.desc;
        for (int row = 0; row < s.rows; ++row)
            for (int col = 0; col < s.columns; ++col) block(col, row);
        outerBand(layout);
        lamps(layout);
        return std::move(plan_);
    }

private:
    float half() const { return plan_.desc.roadWidth * 0.5f; }
    // Distances from a street's centre line. With a 12 m road, buildable land starts at 9.5 m and
    // the ground sheet at 7 m, so 2.5 m of ground lies under the pavement.
    float pavementEdge() const { return half() + kKerbWidth + kPavement; }
    float groundEdge() const { return half() + kKerbWidth + kGroundInset; }

    void streets() {
        const CityDesc& s = plan_.desc;
        // Nodes are stored row by row, columns + 1 to a row, and the street loops below compute
        // their indices from that order.
        for (int row = 0; row <= s.rows; ++row)
            for (int col = 0; col <= s.columns; ++col) plan_.roads.nodes.push_back(plan_.node(col, row));
        auto street = [&](int a, int b) {
            RoadDesc r;
            r.from = a;
            r.to = b;
            r.width = s.roadWidth;
            r.points = {(plan_.roads.nodes[static_cast<size_t>(a)] + plan_.roads.nodes[static_cast<size_t>(b)]) * 0.5f};
            plan_.roads.roads.push_back(r);
        };
        // With 3 columns there are 4 nodes to a row, so the node at column 1, row 2 has index 9;
        // its eastern neighbour is 10 and its northern one 13.
        const int across = s.columns + 1;
        for (int row = 0; row <= s.rows; ++row)
            for (int col = 0; col < s.columns; ++col) street(row * across + col, row * across + col + 1);
        for (int col = 0; col <= s.columns; ++col)
            for (int row = 0; row < s.rows; ++row) street(row * across + col, (row + 1) * across + col);
    }

    // The ground of a block, cut at its corners.
    void blockGround(float x0, float z0, float x1, float z1) {
        const float c = kCornerCut;
        // The corners run round the outline in order and stay convex, as the fan in cityGroundMesh
        // requires. Heights are left at 0 because the mesh uses `groundY` instead.
        plan_.ground.push_back({{x0 + c, 0, z0},
                                {x1 - c, 0, z0},
                                {x1, 0, z0 + c},
                                {x1, 0, z1 - c},
                                {x1 - c, 0, z1},
                                {x0 + c, 0, z1},
                                {x0, 0, z1 - c},
                                {x0, 0, z0 + c}});
    }

    void building(Vec3 centre, float width, float depth, float height, Vec3 out, int kind, Color color) {
        // The walls are sunk 0.3 m into the ground and made 0.3 m taller, so the roof still ends
        // up `height` above the ground and no gap shows at the foot.
        BuildingSpot b{centre, width, depth, height + 0.3f, yawOf(out), kind, color};
        b.centre.y = plan_.groundY - 0.3f;
        plan_.scenery.buildings.push_back(b);
    }

    // Shops and offices along one side of an area, fronts to the street, from
    // `from` to `to` metres along it (measured from its west or south end).
    void frontRow(const Area& a, int side, float from, float to) {
        const Vec3 out = kSideOut[side];
        // Relies on the order of kSideOut: sides 0 and 1 run along x, 2 and 3 along z.
        const bool alongX = side < 2;
        float u = from + dice_.range(0, 3);
        // A building is started only if more than 8 m are left, and its width is then cut to what
        // remains. The last one can thus be narrow, but not under 8 m, and does not pass `to`.
        while (u < to - 8) {
            const bool shop = dice_.next() < 0.6f;
            float w = shop ? dice_.range(12, 20) : dice_.range(14, 24);
            w = std::min(w, to - u);
            const float dep = shop ? dice_.range(12, 17) : dice_.range(14, 20);
            const float h = shop ? dice_.range(7, 13) : dice_.range(14, 26);
            const float setback = dice_.range(0.8f, 2.5f);
            const float along = u + w * 0.5f;
            Vec3 c;
            if (alongX) {
                c = {a.x0 + along, 0, side == 0 ? a.z0 + setback + dep * 0.5f : a.z1 - setback - dep * 0.5f};
            } else {
                c = {side == 2 ? a.x0 + setback + dep * 0.5f : a.x1 - setback - dep * 0.5f, 0, a.z0 + along};
            }
            building(c, w, dep, h, out, shop ? kShop : kOffice, frontColor(dice_));
            u += w + dice_.range(1, 4);
        }
    }

    void towers(const Area& a) {
        // One tower or a two by two grid of them. Widths are held 4 m under the cell size, which
        // leaves at least 2 m to the cell's edges. Blocks are square, since one pitch serves both
        // directions, so this also holds for a tower turned by 90 degrees.
        const int n = 1 + dice_.pick(2);
        const float cw = a.width() / static_cast<float>(n), cd = a.depth() / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                const float w = std::min(cw - 4, dice_.range(16, 26)), d = std::min(cd - 4, dice_.range(16, 26));
                const Vec3 c{a.x0 + cw * (static_cast<float>(i) + 0.5f), 0, a.z0 + cd * (static_cast<float>(k) + 0.5f)};
                building(c, w, d, dice_.range(30, 62), kSideOut[dice_.pick(4)], kTower, towerColor(dice_));
            }
    }

    void tree(Vec3 at) {
        at.y = plan_.groundY - 0.2f;
        plan_.scenery.trees.push_back({at, dice_.range(7, 11), dice_.range(2.0f, 2.8f), dice_.next() < 0.3f ? 0 : 1});
    }

    // `base.y` is its height above the ground.
    void solid(Vec3 base, Vec3 size, float yaw, Color color, bool round = false) {
        base.y += plan_.groundY;
        plan_.solids.push_back({base, size, yaw, color, round});
    }

    void block(int col, int row) {
        const CityDesc& s = plan_.desc;
        const int index = plan_.blockAt(col, row);
        // The south-west and north-east nodes of the block; both areas below are measured inwards
        // from these street centres.
        const Vec3 a = plan_.node(col, row), b = plan_.node(col + 1, row + 1);
        const float e = pavementEdge(), g = groundEdge();
        const Area area{a.x + e, a.z + e, b.x - e, b.z - e};
        plan_.blocks.push_back(area);
        blockGround(a.x + g, a.z + g, b.x - g, b.z - g);
        // A block without an entry in `lots` becomes kind 0, and values outside 0 to 7 are
        // clamped, so the cast yields one of the eight kinds handled here.
        const auto kind = static_cast<LotKind>(
            static_cast<size_t>(index) < s.lots.size() ? std::clamp(s.lots[static_cast<size_t>(index)], 0, 7) : 0);
        // Pushed once per block, like `blocks` above, before the early return. besideOpenLot()
        // uses one index for both lists.
        plan_.kinds.push_back(kind);
        if (kind == LotKind::Built) {
            frontRow(area, 0, 0, area.width());
            frontRow(area, 1, 0, area.width());
            // The west and east rows start 21 m in, leaving the corners to the south and north
            // rows.
            frontRow(area, 2, 21, area.depth() - 21);
            frontRow(area, 3, 21, area.depth() - 21);
            // The deepest front building is 20 m with a 2.5 m setback, so it ends 22.5 m in and
            // the towers' area at 24 m stays clear of it.
            towers({area.x0 + 24, area.z0 + 24, area.x1 - 24, area.z1 - 24});
            return;
        }
        CityLot lot;
        lot.block = index;
        lot.kind = kind;
        lot.ground = area;
        constexpr float m = 4;  // props keep off the pavement
        lot.props = {area.x0 + m, area.z0 + m, area.x1 - m, area.z1 - m};
        const Vec3 mid = area.centre();
        switch (kind) {
            case LotKind::Parking:
                solid({area.x0 + 3.5f, 0, area.z1 - 3.5f}, {3, 2.6f, 3}, 0, {0.85f, 0.82f, 0.70f, 1});
                for (Vec3 corner : {Vec3{area.x1 - 3, 0, area.z0 + 3}, Vec3{area.x1 - 3, 0, area.z1 - 3}}) tree(corner);
                break;
            case LotKind::Depot:
                building({mid.x, 0, area.z1 - 11}, 64, 18, 9, {0, 0, -1}, kWarehouse, {0.62f, 0.66f, 0.70f, 1});
                // The warehouse fills the strip from 2 to 20 m off the north edge. The 4 m left
                // before the props area are where the mesh paints its yellow stripes.
                lot.props.z1 = area.z1 - 24;
                break;
            case LotKind::Market:
                // Stalls with striped canopies along the west side.
                for (int k = 0; k < 7; ++k) {
                    const float z = area.z0 + 10 + static_cast<float>(k) * 13.5f;
                    solid({area.x0 + 3.2f, 0, z}, {4.2f, 0.9f, 3.4f}, 90, {0.55f, 0.42f, 0.30f, 1});
                    solid({area.x0 + 3.2f, 2.4f, z}, {4.8f, 0.25f, 4.0f}, 90,
                          k % 2 ? Color{0.80f, 0.18f, 0.14f, 1} : Color{0.18f, 0.42f, 0.70f, 1});
                }
                // Turned by 90 degrees, the canopies reach 5.2 m in from the west edge, which
                // leaves 5.8 m open in front of the stalls.
                lot.props.x0 = area.x0 + 11;
                break;
            case LotKind::Works:
                // A tower going up in the north-west corner, with site cabins beside it.
                building({area.x0 + 16, 0, area.z1 - 16}, 26, 26, 22, {1, 0, 0}, kOffice, {0.62f, 0.62f, 0.60f, 1});
                for (int k = 0; k < 3; ++k)
                    solid({area.x0 + 5, 0, area.z0 + 8 + 3.2f * static_cast<float>(k)}, {6, 2.6f, 2.5f}, 0,
                          {0.90f, 0.70f, 0.15f, 1});
                // The tower covers 3 to 29 m from the west edge, so props begin 3 m beyond it.
                lot.props.x0 = area.x0 + 32;
                break;
            case LotKind::Industrial:
                building({mid.x, 0, area.z0 + 14}, 70, 24, 11, {0, 0, 1}, kWarehouse, {0.55f, 0.58f, 0.56f, 1});
                lot.props.z0 = area.z0 + 30;
                break;
            case LotKind::Yard:
                // Stacks of containers along the east side, with gaps a car gets through.
                for (int k = 0; k < 5; ++k)
                    building({area.x1 - 5.5f, 0, area.z0 + 10 + static_cast<float>(k) * 22.5f}, 12.2f, 7.5f,
                             2.6f * static_cast<float>(1 + dice_.pick(3)), {-1, 0, 0}, kContainers,
                             {0.6f, 0.6f, 0.6f, 1});
                // The stacks face west, so their 12.2 m width lies along z; at a spacing of 22.5 m
                // the gaps are 10.3 m. They reach 9.25 m in from the east edge.
                lot.props.x1 = area.x1 - 14;
                break;
            case LotKind::Plaza: {
                // A fountain in the middle, trees round the edge.
                solid(mid, {11, 0.8f, 11}, 0, {0.72f, 0.70f, 0.66f, 1}, true);
                solid(mid, {2.2f, 3.2f, 2.2f}, 0, {0.80f, 0.78f, 0.74f, 1}, true);
                // The mesh centres its paving rings here as well. The radius of 11 is twice that
                // of the basin, whose size is a diameter.
                lot.clearCentre = mid;
                lot.clearRadius = 11;
                for (int k = 0; k < 8; ++k) {
                    // Steps of 45 degrees, turned by 0.39 radians, about half a step, so that no
                    // tree stands directly in front of the fountain along x or z.
                    const float t = static_cast<float>(k) / 8.0f * 2 * engine::kPi + 0.39f;
                    tree(mid + Vec3{std::cos(t), 0, std::sin(t)} * (area.width() * 0.5f - 2.5f));
                }
                break;
            }
            case LotKind::Built:
                break;
        }
        plan_.lots.push_back(lot);
    }

    void outerBand(const RoadLayout& layout) {
        const CityDesc& s = plan_.desc;
        const Vec3 lo = plan_.node(0, 0), hi = plan_.node(s.columns, s.rows);
        const float B = s.outerBand, g = groundEdge(), e = pavementEdge();
        auto rect = [&](float x0, float z0, float x1, float z1) {
            plan_.ground.push_back({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        };
        // The north and south strips run the full width including the corners; the other two fill
        // the depth between them, so the four meet without overlapping.
        rect(lo.x - B, hi.z + g, hi.x + B, hi.z + B);
        rect(lo.x - B, lo.z - B, hi.x + B, lo.z - g);
        rect(lo.x - B, lo.z - g, lo.x - g, hi.z + g);
        rect(hi.x + g, lo.z - g, hi.x + B, hi.z + g);
        plan_.bounds = {lo.x - B, lo.z - B, hi.x + B, hi.z + B};
        // The corners of the ring: fill up to the pavement that runs round the
        // outside of each corner junction.
        for (const LaidJunction& j : layout.junctions) {
            // In this grid just the four outermost nodes join two streets. The city is centred on
            // the origin, so the signs of the centre's coordinates point away from it.
            if (j.arms.size() != 2) continue;
            const float ox = j.centre.x > 0 ? 1.0f : -1.0f, oz = j.centre.z > 0 ? 1.0f : -1.0f;
            float reach = -1e9f;
            for (Vec3 p : j.outline) reach = std::max(reach, (p.x - j.centre.x) * ox + (p.z - j.centre.z) * oz);
            const float cut = reach + 1.5f;
            auto world = [&](float u, float v) { return Vec3{j.centre.x + u * ox, 0, j.centre.z + v * oz}; };
            if (cut < 2 * g) plan_.ground.push_back({world(g, cut - g), world(g, g), world(cut - g, g)});
        }
        // A band of offices and towers facing the ring from outside.
        const Area inner{lo.x - e, lo.z - e, hi.x + e, hi.z + e};
        const Area band{inner.x0 - (B - e), inner.z0 - (B - e), inner.x1 + (B - e), inner.z1 + (B - e)};
        bandRow(inner, band, 0);
        bandRow(inner, band, 1);
        bandRow(inner, band, 2);
        bandRow(inner, band, 3);
    }

    void bandRow(const Area& inner, const Area& band, int side) {
        const Vec3 in = -kSideOut[side];
        const bool alongX = side < 2;
        // Unlike in frontRow(), `u` is a world coordinate. The south and north rows take the
        // band's corners, and the side rows keep between them.
        const float from = alongX ? band.x0 + 2 : inner.z0 + 2, to = alongX ? band.x1 - 2 : inner.z1 - 2;
        float u = from;
        while (u < to - 10) {
            const bool tower = dice_.next() < 0.5f;
            const float w = std::min(to - u, dice_.range(16, 28));
            // The band is equally deep on its four sides, so the north one serves for the limit.
            // Taking 6 m off leaves room for the setback of up to 3 m and at least 3 m behind the
            // building.
            const float dep = std::min(band.z1 - inner.z1 - 6, dice_.range(16, 26));
            const float h = tower ? dice_.range(36, 70) : dice_.range(16, 30);
            const float setback = dice_.range(1, 3);
            const float along = u + w * 0.5f;
            Vec3 c;
            if (alongX) {
                c = {along, 0, side == 0 ? inner.z0 - setback - dep * 0.5f : inner.z1 + setback + dep * 0.5f};
            } else {
                c = {side == 2 ? inner.x0 - setback - dep * 0.5f : inner.x1 + setback + dep * 0.5f, 0, along};
            }
            building(c, w, dep, h, in, tower ? kTower : kOffice, tower ? towerColor(dice_) : frontColor(dice_));
            u += w + dice_.range(1, 3);
        }
    }

    void lamps(const RoadLayout& layout) {
        for (const LaidRoad& r : layout.roads) {
            // `first` and `last` bound the part of the street that is laid, so lamps are spaced
            // along that stretch and not from the junction centres.
            const float start = r.samples[static_cast<size_t>(r.first)].distance;
            const float end = r.samples[static_cast<size_t>(r.last)].distance;
            for (int side : {1, -1})
                for (float d = start + (side > 0 ? 6.0f : 6.0f + kLampSpacing * 0.5f); d <= end - 4;
                     d += kLampSpacing) {
                    const RoadSample s = r.at(d);
                    Vec3 base = s.position + s.right * ((r.halfWidth() + kKerbWidth + 0.6f) * static_cast<float>(side));
                    base.y = s.position.y + kKerbHeight;
                    // Open lots keep their frontage free for a run-up from the
                    // street: lamps only near its corners.
                    const bool nearCorner = d - start < kLampCornerReach || end - d < kLampCornerReach;
                    // The lamp stands on the pavement, outside the block's area, so the test point
                    // is moved 4 m further out, which puts it 1.6 m inside the block.
                    if (!nearCorner && besideOpenLot(base + s.right * (4.0f * static_cast<float>(side)))) continue;
                    plan_.scenery.lamps.push_back({base, s.right * static_cast<float>(-side)});
                }
        }
    }

    bool besideOpenLot(Vec3 p) const {
        // Outside the ring there are no blocks, so the answer there is false and lamps line the
        // outer pavement at full spacing.
        for (size_t b = 0; b < plan_.blocks.size(); ++b)
            if (plan_.kinds[b] != LotKind::Built && plan_.blocks[b].contains(p)) return true;
        return false;
    }

    CityPlan plan_;
    Dice dice_;
};

}  // namespace

Vec3 CityPlan::node(int column, int row) const {
    // Half the grid is subtracted to centre it: with 4 columns and a pitch of 100, x runs from
    // -200 to 200.
    return {(static_cast<float>(column) - static_cast<float>(desc.columns) * 0.5f) * desc.pitch, 0,
            (static_cast<float>(row) - static_cast<float>(desc.rows) * 0.5f) * desc.pitch};
}

// Null for built blocks, which have no lot, and for an unknown index. The pointer refers into
// `lots` and goes stale when that list or the plan changes or is destroyed.
const CityLot* CityPlan::lotOf(int block) const {
    for (const CityLot& lot : lots)
        if (lot.block == block) return &lot;
    return nullptr;
}

CityPlan planCity(const CityDesc& desc) { return Planner(desc).run(); }

}  // namespace game::world
