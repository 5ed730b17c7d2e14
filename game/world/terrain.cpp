/*
 * Turns noise into a grid of ground heights, eases that grid towards road level near roads, and
 * cuts it into flat-shaded mesh pieces. shapeTerrain comes first; its grid then feeds both
 * terrainMeshes, which draws it, and heightAt, which answers for a point between samples. Both
 * split a cell along the same diagonal, and that split must stay the same in the two for objects
 * to rest on the ground that is drawn.
 */
#include "game/world/terrain.h"

#include <algorithm>
#include <cmath>

#include "game/world/mesh_kit.h"
#include "game/world/noise.h"

namespace game::world {

using engine::Color;
using engine::Vec3;

namespace {

// Neighbouring pieces share their border samples, so no gap opens between them. With the default 6
// m cells a full piece is 240 m a side.
constexpr int kPieceCells = 40;  // cells along a side of a drawn piece

// Eases from 0 at a to 1 at b and is level at both ends, so blends start and stop without a
// crease. a must be less than b, since their difference is the divisor.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Colour of a facet from where it is and how steep it is.
Color groundColor(const TerrainDesc& desc, Vec3 centre, Vec3 normal) {
    // The shifted seed keeps the colour patches from following the hills, which use desc.seed
    // itself.
    const float patch = fbm(centre.x / 60.0f, centre.z / 60.0f, 3, desc.seed + 77);  // large soft patches
    const float fleck =
        hash01(static_cast<uint32_t>(std::floor(centre.x * 3) * 7919 + std::floor(centre.z * 3)), desc.seed);
    // 0 on level ground, 1 on a cliff. A normal pointing down would clamp to 0 and count as a
    // cliff, so terrainMeshes turns it up first.
    const float steep = 1.0f - std::clamp(normal.y, 0.0f, 1.0f);
    Color base, alt, rock{0.46f, 0.43f, 0.40f, 1};
    switch (desc.look) {
        case GroundLook::Lawn:
            base = {0.36f, 0.56f, 0.25f, 1}, alt = {0.44f, 0.60f, 0.28f, 1};
            break;
        case GroundLook::Meadow:
            base = {0.31f, 0.50f, 0.21f, 1}, alt = {0.45f, 0.55f, 0.24f, 1};
            break;
        case GroundLook::Snow:
            base = {0.90f, 0.92f, 0.96f, 1}, alt = {0.82f, 0.86f, 0.93f, 1}, rock = {0.55f, 0.56f, 0.60f, 1};
            break;
        case GroundLook::Autumn:
            // Faded olive grass with drifts of fallen leaves, lighter than the dirt tracks.
            base = {0.52f, 0.50f, 0.22f, 1}, alt = {0.66f, 0.46f, 0.18f, 1};
            break;
    }
    Color c = mixColor(base, alt, patch * 0.5f + 0.5f);
    // Rock starts to show at a slope of about 35 degrees (normal.y 0.82) and covers the facet from
    // about 57 degrees (normal.y 0.55).
    c = mixColor(c, rock, smoothstep(0.18f, 0.45f, steep));
    return shade(c, 0.96f + 0.08f * fleck);
}

}  // namespace

float naturalHeight(const TerrainDesc& desc, float x, float z) {
    const float n = fbm(x / desc.hillScale, z / desc.hillScale, 4, desc.seed);
    return desc.centre.y + n * desc.hillHeight;
}

float TerrainGrid::heightAt(float x, float z) const {
    if (columns < 2 || rows < 2) return origin.y;
    // A point off the grid takes the height at its edge. Stopping just short of the last sample
    // keeps c + 1 inside: with 11 columns fx ends at 9.9999, so c is 9 and c + 1 is 10, the last
    // one.
    const float fx = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1) - 1e-4f);
    const float fz = std::clamp((z - origin.z) / cellSize, 0.0f, static_cast<float>(rows - 1) - 1e-4f);
    const int c = static_cast<int>(fx), r = static_cast<int>(fz);
    const float u = fx - static_cast<float>(c), v = fz - static_cast<float>(r);
    const float a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
    // The cell is split from (c + 1, r) to (c, r + 1), as the physics layer splits it.
    if (u + v <= 1) return a + (b - a) * u + (d - a) * v;
    // The far triangle is measured back from e. With b = 3, d = 2, e = 4 and u = v = 0.75 this
    // gives 4 - 0.5 - 0.25 = 3.25. On the diagonal both formulas give the same height, so there is
    // no step.
    return e + (d - e) * (1 - u) + (b - e) * (1 - v);
}

TerrainGrid shapeTerrain(const TerrainDesc& desc, const RoadLayout* roads, const RoadStyle& style) {
    TerrainGrid g;
    g.cellSize = desc.cellSize;
    // One more sample than cells. The default 1000 m at 6 m a cell needs 167 cells, so 168 samples
    // spanning 1002 m; the origin is worked out from that span, which keeps the grid centred.
    g.columns = std::max(2, static_cast<int>(std::ceil(desc.sizeX / desc.cellSize)) + 1);
    g.rows = std::max(2, static_cast<int>(std::ceil(desc.sizeZ / desc.cellSize)) + 1);
    g.origin = {desc.centre.x - 0.5f * static_cast<float>(g.columns - 1) * desc.cellSize, desc.centre.y,
                desc.centre.z - 0.5f * static_cast<float>(g.rows - 1) * desc.cellSize};
    g.heights.resize(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows));
    float widest = 0;
    if (roads)
        for (const LaidRoad& r : roads->roads) widest = std::max(widest, roadOuterHalfWidth(r, style));
    // The furthest a road can bend the ground, taken for the widest road because the search runs
    // before it is known which road is nearest.
    const float reach = widest + desc.flatMargin + desc.blend;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const float x = g.origin.x + static_cast<float>(c) * desc.cellSize;
            const float z = g.origin.z + static_cast<float>(r) * desc.cellSize;
            float h = naturalHeight(desc, x, z);
            if (roads) {
                const auto near = roads->nearest({x, 0, z}, reach);
                if (near.road >= 0) {
                    const float edge = roadOuterHalfWidth(roads->roads[static_cast<size_t>(near.road)], style);
                    // With the defaults the ground is at road level up to 9 m from the road's
                    // edge, halfway back to the hills at 24 m and untouched from 39 m.
                    const float t = smoothstep(desc.flatMargin, desc.flatMargin + desc.blend, near.distance - edge);
                    const float under = near.height - desc.drop;
                    h = under + (h - under) * t;
                }
            }
            g.heights[static_cast<size_t>(r) * static_cast<size_t>(g.columns) + static_cast<size_t>(c)] = h;
        }
    return g;
}

std::vector<std::shared_ptr<engine::Mesh>> terrainMeshes(const TerrainGrid& g, const TerrainDesc& desc) {
    std::vector<std::shared_ptr<engine::Mesh>> pieces;
    auto point = [&](int c, int r) {
        return Vec3{g.origin.x + static_cast<float>(c) * g.cellSize, g.at(c, r),
                    g.origin.z + static_cast<float>(r) * g.cellSize};
    };
    for (int r0 = 0; r0 + 1 < g.rows; r0 += kPieceCells)
        for (int c0 = 0; c0 + 1 < g.columns; c0 += kPieceCells) {
            auto mesh = std::make_shared<engine::Mesh>();
            MeshKit kit(*mesh);
            // The last piece in a row or column takes what is left: 167 cells make four pieces of
            // 40 and one of 7.
            for (int r = r0; r < std::min(r0 + kPieceCells, g.rows - 1); ++r)
                for (int c = c0; c < std::min(c0 + kPieceCells, g.columns - 1); ++c) {
                    const Vec3 a = point(c, r), b = point(c + 1, r), d = point(c, r + 1), e = point(c + 1, r + 1);
                    const Vec3 n1 = facetNormal(a, d, b), n2 = facetNormal(b, d, e);
                    kit.facet(a, b, d, groundColor(desc, (a + b + d) * (1.0f / 3), n1.y < 0 ? -n1 : n1), Vec3::up());
                    kit.facet(b, e, d, groundColor(desc, (b + e + d) * (1.0f / 3), n2.y < 0 ? -n2 : n2), Vec3::up());
                }
            pieces.push_back(std::move(mesh));
        }
    return pieces;
}

}  // namespace game::world
