/*
 * Turns a finished city plan, a road layout and lists of solids and buildings into meshes in world
 * space. Each public function makes a new Mesh, appends to it through a MeshKit on the stack and
 * returns shared ownership, so nothing is kept between calls. Ground, lot surfaces and markings
 * are horizontal sheets stacked by small lifts over the plan's ground height; sheets of different
 * colours must not overlap at one height or they would flicker. The street snow reads road samples
 * and junction outlines, so its layout must be complete before the call.
 */
#include "game/world/city_meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/world/mesh_kit.h"
#include "game/world/noise.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kFar = 1500;            // flat ground beyond the walls, out into the fog
constexpr float kSurfaceLift = 0.012f;  // lot surfaces over the ground
constexpr float kLineLift = 0.022f;     // and their markings over them

const Color kMarking{0.92f, 0.92f, 0.88f, 1}, kYellowLine{0.95f, 0.76f, 0.12f, 1};

void rect(MeshKit& k, float x0, float z0, float x1, float z1, float y, Color c) {
    k.facet({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, c, Vec3::up());
}

void parking(MeshKit& k, const Area& a, float y) {
    rect(k, a.x0, a.z0, a.x1, a.z1, y, {0.25f, 0.25f, 0.27f, 1});
    // `y` already holds the surface lift, so adding the difference, 0.010, brings the paint to the
    // height the other lots use for their lines.
    const float ly = y + (kLineLift - kSurfaceLift);
    // Bay lines reach 5 m to both sides of a row line and rows are 18 m apart, which leaves an 8 m
    // aisle between them. Stopping 6 m short of the far edge keeps the last bays inside the lot.
    for (float rz = a.z0 + 9; rz < a.z1 - 6; rz += 18) {
        rect(k, a.x0 + 5, rz - 0.06f, a.x1 - 5, rz + 0.06f, ly, kMarking);
        for (float x = a.x0 + 5; x <= a.x1 - 5; x += 2.8f) rect(k, x - 0.06f, rz - 5, x + 0.06f, rz + 5, ly, kMarking);
    }
}

void tiles(MeshKit& k, const Area& a, float y, float size, Color c0, Color c1, uint32_t seed) {
    int row = 0;
    // The 0.01 tolerance keeps rounding in the repeated addition from adding a sliver of a tile at
    // the far edge. A real remainder is cut to the edge by std::min: a 10 m side with 4 m tiles
    // gives 4, 4 and 2.
    for (float z = a.z0; z < a.z1 - 0.01f; z += size, ++row) {
        int col = 0;
        for (float x = a.x0; x < a.x1 - 0.01f; x += size, ++col) {
            const float jitter = 0.94f + 0.1f * hash01(static_cast<uint32_t>(row * 131 + col), seed);
            rect(k, x, z, std::min(x + size, a.x1), std::min(z + size, a.z1), y,
                 shade((row + col) % 2 ? c1 : c0, jitter));
        }
    }
}

// A rectangle's outline as a painted line.
void outline(MeshKit& k, const Area& a, float y, float w, Color c) {
    rect(k, a.x0, a.z0, a.x1, a.z0 + w, y, c);
    rect(k, a.x0, a.z1 - w, a.x1, a.z1, y, c);
    // The side strips stop `w` short of both ends because the first two strips already cover the
    // corners at this height.
    rect(k, a.x0, a.z0 + w, a.x0 + w, a.z1 - w, y, c);
    rect(k, a.x1 - w, a.z0 + w, a.x1, a.z1 - w, y, c);
}

void plaza(MeshKit& k, const CityLot& lot, float y) {
    const Area& a = lot.ground;
    rect(k, a.x0, a.z0, a.x1, a.z1, y, {0.80f, 0.77f, 0.70f, 1});
    // Rings of darker paving round the fountain.
    constexpr int kSegments = 40;
    const Vec3 c = lot.clearCentre;
    const float ly = y + 0.004f;
    // Rings are 2 m wide with 4 m of plain paving between them, drawn while the outer edge stays
    // within half the lot's width. An 80 m wide plaza gets rings starting at 6, 12, 18, 24, 30 and
    // 36 m; the first clears the planner's fountain basin, whose radius is 5.5 m.
    for (float r = 6; r + 2 < a.width() * 0.5f; r += 6) {
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = 2 * engine::kPi * static_cast<float>(s) / kSegments;
            const float a1 = 2 * engine::kPi * static_cast<float>(s + 1) / kSegments;
            auto p = [&](float ang, float rad) {
                return Vec3{c.x + std::cos(ang) * rad, ly, c.z + std::sin(ang) * rad};
            };
            k.facet(p(a0, r), p(a0, r + 2), p(a1, r + 2), p(a1, r), {0.66f, 0.62f, 0.56f, 1}, Vec3::up());
        }
    }
}

// `lot.ground` is the whole surface, while `lot.props` is the part the planner has cut back from
// the buildings it placed, so the markings follow whichever of the two they belong to.
void lot(MeshKit& k, const CityLot& lot, float groundY) {
    const float y = groundY + kSurfaceLift, ly = groundY + kLineLift;
    const Area& a = lot.ground;
    switch (lot.kind) {
        case LotKind::Parking:
            parking(k, a, y);
            break;
        case LotKind::Depot:
            rect(k, a.x0, a.z0, a.x1, a.z1, y, {0.66f, 0.66f, 0.63f, 1});
            outline(k, lot.props, ly, 0.3f, kYellowLine);
            // These stripes lie in the strip between the props area and the warehouse. The planner
            // ends props 24 m from the north edge and puts the warehouse front 20 m from it, so
            // stripes from 23.4 to 20.6 m just fit.
            for (float x = lot.props.x0 + 1; x < lot.props.x1 - 1; x += 2.5f)
                rect(k, x, lot.props.z1 + 0.6f, x + 1.2f, lot.props.z1 + 3.4f, ly, kYellowLine);
            break;
        case LotKind::Market:
            tiles(k, a, y, 4, {0.78f, 0.66f, 0.52f, 1}, {0.70f, 0.58f, 0.46f, 1}, 7);
            break;
        case LotKind::Works:
            tiles(k, a, y, 8, {0.52f, 0.41f, 0.29f, 1}, {0.49f, 0.38f, 0.27f, 1}, 11);
            break;
        case LotKind::Industrial:
            tiles(k, a, y, 6, {0.62f, 0.62f, 0.60f, 1}, {0.57f, 0.57f, 0.55f, 1}, 13);
            outline(k, lot.props, ly, 0.25f, kYellowLine);
            break;
        case LotKind::Yard:
            rect(k, a.x0, a.z0, a.x1, a.z1, y, {0.31f, 0.31f, 0.33f, 1});
            for (float x = lot.props.x0 + 12; x < lot.props.x1; x += 14)
                for (float z = a.z0 + 3; z < a.z1 - 3; z += 6) rect(k, x - 0.08f, z, x + 0.08f, z + 3, ly, kMarking);
            break;
        case LotKind::Plaza:
            plaza(k, lot, y);
            break;
        // The planner stores no lot for a built block; the case completes the switch.
        case LotKind::Built:
            break;
    }
}

}  // namespace

std::shared_ptr<Mesh> cityGroundMesh(const CityPlan& plan, bool far) {
    auto mesh = std::make_shared<Mesh>();
    MeshKit k(*mesh);
    const float y = plan.groundY;
    // A fan from the first corner, which is right for convex polygons only; a block's eight
    // corners give six triangles, and fewer than three corners give none.
    for (const auto& poly : plan.ground)
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            k.facet({poly[0].x, y, poly[0].z}, {poly[i].x, y, poly[i].z}, {poly[i + 1].x, y, poly[i + 1].z},
                    Color::white(), Vec3::up());
    if (far) {
        const Area& b = plan.bounds;
        // The north and south strips take the four corners, so the west and east ones span just
        // the depth of the bounds and nothing overlaps.
        rect(k, b.x0 - kFar, b.z1, b.x1 + kFar, b.z1 + kFar, y, Color::white());
        rect(k, b.x0 - kFar, b.z0 - kFar, b.x1 + kFar, b.z0, y, Color::white());
        rect(k, b.x0 - kFar, b.z0, b.x0, b.z1, y, Color::white());
        rect(k, b.x1, b.z0, b.x1 + kFar, b.z1, y, Color::white());
    }
    return mesh;
}

std::shared_ptr<Mesh> lotSurfacesMesh(const CityPlan& plan) {
    auto mesh = std::make_shared<Mesh>();
    MeshKit k(*mesh);
    for (const CityLot& l : plan.lots) lot(k, l, plan.groundY);
    return mesh;
}

std::shared_ptr<Mesh> solidsMesh(const std::vector<Solid>& solids) {
    auto mesh = std::make_shared<Mesh>();
    MeshKit k(*mesh);
    for (const Solid& s : solids) {
        // `s.base` is the middle of the underside. The box is therefore raised by half its height,
        // and a round solid takes its diameter from `size.x` and ignores `size.z`.
        const Mat4 base = Mat4::trs(s.base, Quat::euler(0, s.yaw, 0), Vec3::one());
        if (s.round)
            k.cylinder(base, s.size.x * 0.5f, s.size.y, 20, s.color);
        else
            k.bevelBox(base * Mat4::translation({0, s.size.y * 0.5f, 0}), s.size, 0.06f, s.color);
    }
    return mesh;
}

std::shared_ptr<Mesh> snowRoofsMesh(const std::vector<BuildingSpot>& buildings) {
    auto mesh = std::make_shared<Mesh>();
    MeshKit k(*mesh);
    const Color snow{0.95f, 0.96f, 0.98f, 1};
    for (const BuildingSpot& b : buildings) {
        // The slab is 0.06 thick, so an offset of height + 0.03 rests its underside on the
        // container top, while 0.83 and 0.63 leave it 0.80 and 0.60 above `height`.
        const Mat4 m = Mat4::trs(b.centre, Quat::euler(0, b.yaw, 0), Vec3::one());
        switch (b.kind) {
            case kContainers:
                k.box(m * Mat4::translation({0, b.height + 0.03f, 0}), {b.width, 0.06f, b.depth - 0.2f}, snow);
                break;
            case kWarehouse:
                k.box(m * Mat4::translation({0, b.height + 0.83f, 0}), {b.width * 0.98f, 0.06f, b.depth * 0.7f}, snow);
                break;
            case kHouse:
            case kBarn:
                break;
            default:
                k.box(m * Mat4::translation({0, b.height + 0.63f, 0}), {b.width - 0.45f, 0.06f, b.depth - 0.45f}, snow);
                break;
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> snowRoadsMesh(const RoadLayout& layout, float lift) {
    auto mesh = std::make_shared<Mesh>();
    MeshKit k(*mesh);
    // Packed snow, two dark wheel tracks in each lane, slush along the kerbs
    // and a fresher strip down the middle; the colours blend across the road.
    const Color fresh{0.93f, 0.94f, 0.97f, 1}, packed{0.80f, 0.82f, 0.86f, 1}, track{0.50f, 0.53f, 0.58f, 1},
        slush{0.66f, 0.68f, 0.72f, 1};
    for (const LaidRoad& r : layout.roads) {
        if (r.last <= r.first) continue;
        // A quarter of the road's width is the middle of a lane, and the wheel tracks lie 0.6 to
        // 1.05 m either side of it. On a 12 m road they run from 1.95 to 2.4 m and from 3.6 to
        // 4.05 m off the centre line.
        const float hw = r.halfWidth(), lane = r.width * 0.25f;
        std::vector<std::pair<float, Color>> across;  // offset to the right of the centre line
        for (float side : {-1.0f, 1.0f}) {
            const std::vector<std::pair<float, Color>> half = {{0.35f, fresh},
                                                               {lane - 1.3f, packed},
                                                               {lane - 1.05f, track},
                                                               {lane - 0.6f, track},
                                                               {lane - 0.35f, packed},
                                                               {lane + 0.35f, packed},
                                                               {lane + 0.6f, track},
                                                               {lane + 1.05f, track},
                                                               {lane + 1.3f, packed},
                                                               {hw - 0.7f, packed},
                                                               {hw, slush}};
            for (const auto& [d, c] : half) across.emplace_back(side * d, c);
        }
        // The left half was added from the centre outwards, so its offsets fall. The quads join
        // neighbours in this list and need them rising from left to right.
        std::sort(across.begin(), across.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Straight stretches need only their ends; bends keep every sample.
        std::vector<int> rows;
        // The curvature limit keeps samples on bends tighter than a 1000 m radius. Every sixteenth
        // sample stays as well, so a straight of 40 steps has rows at 0, 16, 32 and 40.
        for (int i = r.first; i <= r.last; ++i)
            if (i == r.first || i == r.last || std::abs(r.samples[static_cast<size_t>(i)].curvature) > 1e-3f ||
                (i - r.first) % 16 == 0)
                rows.push_back(i);
        // Vertex indices of the row before. Both strips that meet at a row share its vertices,
        // which leaves no seam; the first row has nothing to join to and is just stored.
        std::vector<uint32_t> prev;
        for (int i : rows) {
            const RoadSample& smp = r.samples[static_cast<size_t>(i)];
            std::vector<uint32_t> row;
            for (const auto& [d, c] : across)
                row.push_back(k.vertex(smp.position + smp.right * d + Vec3{0, lift, 0}, Vec3::up(), c));
            if (!prev.empty())
                for (size_t j = 0; j + 1 < row.size(); ++j) {
                    // Counter-clockwise seen from above: right is +x when forward is +z.
                    if (facetNormal(mesh->positions[prev[j]], mesh->positions[prev[j + 1]], mesh->positions[row[j + 1]])
                            .y > 0)
                        k.quad(prev[j], prev[j + 1], row[j + 1], row[j]);
                    else
                        k.quad(prev[j], row[j], row[j + 1], prev[j + 1]);
                }
            prev = std::move(row);
        }
    }
    // The junctions: packed snow, worn darker in the middle where every car turns.
    for (const LaidJunction& j : layout.junctions) {
        if (j.outline.size() < 3) continue;
        const uint32_t centre = k.vertex(j.centre + Vec3{0, lift, 0}, Vec3::up(), shade(packed, 0.85f));
        std::vector<uint32_t> rim;
        for (Vec3 p : j.outline) rim.push_back(k.vertex(p + Vec3{0, lift, 0}, Vec3::up(), packed));
        // The modulo joins the last rim point back to the first. Winding is tested per triangle,
        // so the outline may run in either direction, but it has to be visible from the centre as
        // a whole.
        for (size_t e = 0; e < rim.size(); ++e) {
            const uint32_t a = rim[e], b = rim[(e + 1) % rim.size()];
            if (facetNormal(mesh->positions[centre], mesh->positions[a], mesh->positions[b]).y > 0)
                k.triangle(centre, a, b);
            else
                k.triangle(centre, b, a);
        }
    }
    return mesh;
}

}  // namespace game::world
