/*
 * Turns triangle geometry into Detour tile blobs, working on a grid of square tiles that are each
 * built alone. buildNavMesh marks the walkable triangles once, enlarges the tiles until their
 * count fits the reference bits, then lets several threads run buildTile over the occupied ones.
 * The threads only read the geometry, areas and grid, and each job writes its own result slot, so
 * no lock is needed. Results are gathered in row-major order after the join, which keeps the
 * output independent of thread timing. A tile that fails leaves a hole and a message, while the
 * others are still delivered.
 */
#include "engine/navigation/nav_builder.h"

// clang-format off
#include <Recast.h>
// clang-format on
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace engine {
namespace {

// Detour's 32-bit polygon references leave 22 bits for tile and polygon indices
// once ten are kept for the salt.
constexpr int kRefBits = 22;
// At most 4096 occupied tiles, which leaves 10 of the 22 bits, or 1024 polygons, for each tile in
// the worst case.
constexpr int kMaxTileBits = 12;
// Doubling stops at the first size that reaches this, so it is a threshold and not a strict cap: a
// start of 600 can end at 1200.
constexpr int kMaxTileCells = 1024;

// Recast objects must go back through their own free function, not delete. Owning them this way
// lets buildTile return early at any stage without leaking.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Smallest number of bits that can index v items: 5 gives 3, 4 gives 2 and 1 gives 0.
int ilog2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// The tiling of the scene in x and z. A triangle is listed in several tiles when it reaches into
// their borders, so the lists overlap.
struct TileGrid {
    float cs = 0;
    int cells = 0;
    int border = 0;
    float size = 0;  // world width of a tile
    int columns = 0, rows = 0;
    Vec3 min{};
    std::vector<std::vector<int>> triangles;  // per tile, row-major
    int occupied = 0;
};

// A near-flat face is walkable on top whichever way it is wound.
std::vector<unsigned char> triangleAreas(const NavGeometry& g, float maxSlope) {
    // The steeper the permitted slope, the smaller the upward part a unit normal needs: 45 degrees
    // asks for more than about 0.707.
    const float minUp = std::cos(maxSlope * kDeg2Rad);
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        // Such a triangle keeps the null area but is still rasterized, so it obstructs without
        // offering ground to walk on.
        if (g.blocksOnly[t]) continue;
        const float* a = &g.verts[static_cast<size_t>(g.tris[t * 3]) * 3];
        const float* b = &g.verts[static_cast<size_t>(g.tris[t * 3 + 1]) * 3];
        const float* c = &g.verts[static_cast<size_t>(g.tris[t * 3 + 2]) * 3];
        Vec3 n = cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        float len = n.magnitude();
        // The length is twice the triangle's area. Testing it first keeps degenerate triangles out
        // of the division.
        if (len > 1e-12f && std::abs(n.y) / len > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Called again for each tile size tried, so it overwrites every field and rebuilds all the lists.
void fillGrid(const NavGeometry& g, int cells, float cs, int border, TileGrid& grid) {
    grid.cs = cs;
    grid.cells = cells;
    grid.border = border;
    grid.size = static_cast<float>(cells) * cs;
    grid.min = g.boundsMin;
    // A scene with no extent along an axis still needs one column or row, hence the minimum of 1.
    grid.columns = std::max(1, static_cast<int>(std::ceil((g.boundsMax.x - g.boundsMin.x) / grid.size)));
    grid.rows = std::max(1, static_cast<int>(std::ceil((g.boundsMax.z - g.boundsMin.z) / grid.size)));
    grid.triangles.assign(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows), {});
    const float margin = static_cast<float>(border) * cs;
    // Clamping pulls in points beyond the grid and those exactly on its far edge: with two tiles
    // of width 10, v = 20 gives index 2, which becomes 1.
    auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / grid.size)), 0, count - 1);
    };
    for (size_t t = 0; t < g.triangleCount(); ++t) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.verts[static_cast<size_t>(g.tris[t * 3 + static_cast<size_t>(k)]) * 3];
            minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]), maxZ = std::max(maxZ, v[2]);
        }
        // The margin matters because a tile is rasterized past its own edges. With tiles of 10 and
        // a margin of 1, a triangle spanning 10.5 to 12 goes into tiles 0 and 1. The test uses the
        // bounding box, so a tile may list triangles that never touch it; that only costs time.
        int x0 = tileOf(minX - margin, grid.min.x, grid.columns), x1 = tileOf(maxX + margin, grid.min.x, grid.columns);
        int z0 = tileOf(minZ - margin, grid.min.z, grid.rows), z1 = tileOf(maxZ + margin, grid.min.z, grid.rows);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                grid.triangles[static_cast<size_t>(z) * static_cast<size_t>(grid.columns) + static_cast<size_t>(x)]
                    .push_back(static_cast<int>(t));
    }
    grid.occupied = 0;
    for (const auto& list : grid.triangles) grid.occupied += list.empty() ? 0 : 1;
}

// Data and error both empty means the tile simply had nothing to walk on, which is not a failure.
struct TileResult {
    std::vector<unsigned char> data;
    int polygons = 0;
    std::string error;
};

// Converts world units to cells. Height and radius round up and climb rounds down, so rounding
// never admits an agent where it would not fit: a radius of 0.5 with cells of 0.2 becomes 3 cells.
// The bounds are left for buildTile to fill in.
rcConfig baseConfig(const NavMeshBuildSettings& s, int cells) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // The setting is a world area, so it is divided by the area of a cell: 2 with cells of 0.25
    // gives 32. The merge limit below is in cells and does not scale.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = cells;
    // Erosion also eats inward from the heightfield's outer edge, so the border must be wider than
    // the radius to keep that out of the tile. buildNavMesh computes the same border for fillGrid;
    // the two must agree or triangles near the edges go missing.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cells + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Runs the whole Recast pipeline for one tile. It is called from several threads at once, so
// everything it changes is local.
TileResult buildTile(const NavGeometry& g, const std::vector<unsigned char>& areas, const NavMeshBuildSettings& s,
                     const TileGrid& grid, int tx, int tz) {
    TileResult res;
    const auto& list =
        grid.triangles[static_cast<size_t>(tz) * static_cast<size_t>(grid.columns) + static_cast<size_t>(tx)];
    if (list.empty()) return res;
    rcContext ctx(false);
    rcConfig cfg = baseConfig(s, grid.cells);
    const float margin = static_cast<float>(cfg.borderSize) * cfg.cs;

    // Only the triangle list is narrowed to this tile. The indices still refer to the full vertex
    // array, which is handed over uncopied.
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    tris.reserve(list.size() * 3);
    triAreas.reserve(list.size());
    float minY = 1e30f, maxY = -1e30f;
    for (int t : list) {
        for (int k = 0; k < 3; ++k) {
            int v = g.tris[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
            tris.push_back(v);
            float y = g.verts[static_cast<size_t>(v) * 3 + 1];
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        triAreas.push_back(areas[static_cast<size_t>(t)]);
    }
    // The box is the tile widened by the border on each side: tile 2 of size 16 with a margin of
    // 1.5 spans 30.5 to 49.5 from the grid's minimum. Vertically it follows the tile's own
    // triangles, with headroom for an agent on the highest one.
    cfg.bmin[0] = grid.min.x + static_cast<float>(tx) * grid.size - margin;
    cfg.bmin[1] = minY - s.cellHeight;
    cfg.bmin[2] = grid.min.z + static_cast<float>(tz) * grid.size - margin;
    cfg.bmax[0] = grid.min.x + static_cast<float>(tx + 1) * grid.size + margin;
    cfg.bmax[1] = maxY + s.agentHeight;
    cfg.bmax[2] = grid.min.z + static_cast<float>(tz + 1) * grid.size + margin;

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        res.error = "out of memory for a heightfield";
        return res;
    }
    const int nv = static_cast<int>(g.verts.size() / 3);
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), triAreas.data(), static_cast<int>(triAreas.size()),
                              *hf, cfg.walkableClimb)) {
        res.error = "rasterizing failed";
        return res;
    }
    // This filter can make spans walkable again, so it has to run before the two that take
    // walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        res.error = "compacting the heightfield failed";
        return res;
    }
    // The compact form replaces it from here on. Freeing it now lowers the peak memory, which is
    // multiplied by the number of threads.
    hf.reset();
    // The order is fixed: regions grow from the distance field, which must be measured on the
    // already eroded area.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        res.error = "building regions failed";
        return res;
    }
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        res.error = "building contours failed";
        return res;
    }
    if (cset->nconts == 0) return res;
    PolyMesh pmesh(rcAllocPolyMesh());
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        res.error = "building polygons failed";
        return res;
    }
    if (pmesh->npolys == 0) return res;
    // Detour refuses this many vertices because its indices are 16 bits wide. Checking here gives
    // a clearer message.
    if (pmesh->nverts >= 0xffff) {
        res.error = "too many vertices in one tile";
        return res;
    }
    // Recast leaves the flags at zero, and a query filter that asks for the walkable flag would
    // then skip every polygon.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;
    // Recast rounds span tops up, so its surface lies 0..ch above the geometry;
    // half a cell down centres the error.
    const float bias = cfg.ch * 0.5f;
    // Polygon vertices are stored as cell steps from bmin, so moving the bounds moves them all.
    // Detail vertices are plain floats and must be shifted one by one to match.
    pmesh->bmin[1] -= bias;
    pmesh->bmax[1] -= bias;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= bias;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their counterparts in cfg, which count cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // The mesh's own bounds are used because Recast has already taken the border off them; those
    // in cfg still include it.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        res.error = "making the tile's data failed";
        return res;
    }
    res.data.assign(data, data + size);
    dtFree(data);
    res.polygons = pmesh->npolys;
    return res;
}

}  // namespace

// A true result can come with a non-empty error when some tiles failed, so callers must test the
// return value and not the text.
bool buildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& s, int threads, NavMeshData* out,
                  std::string* error) {
    *out = NavMeshData{};
    if (geometry.empty()) {
        *error = "the scene has no static geometry";
        return false;
    }
    // Written as negated comparisons so that NaN is refused too. A radius of zero is allowed.
    if (!(s.cellSize > 0.01f) || !(s.cellHeight > 0.01f) || !(s.agentHeight > 0) || s.agentRadius < 0) {
        *error = "bad build settings";
        return false;
    }
    const std::vector<unsigned char> areas = triangleAreas(geometry, s.maxSlope);
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;

    // Larger scenes get larger tiles, so that every tile fits a polygon reference.
    TileGrid grid;
    int cells = std::clamp(s.tileSize, 16, kMaxTileCells);
    for (;;) {
        const float size = static_cast<float>(cells) * s.cellSize;
        // Counted in double first, so a huge scene cannot overflow the integer product.
        const double columns = std::ceil((geometry.boundsMax.x - geometry.boundsMin.x) / size);
        const double rows = std::ceil((geometry.boundsMax.z - geometry.boundsMin.z) / size);
        // The grid holds a list even for an empty tile, so layouts beyond about 4.2 million tiles
        // are passed over before allocating, unless the size can grow no further.
        if (columns * rows <= double(1 << 22) || cells >= kMaxTileCells) {
            fillGrid(geometry, cells, s.cellSize, border, grid);
            if (grid.occupied <= (1 << kMaxTileBits) || cells >= kMaxTileCells) break;
        }
        cells *= 2;
    }
    if (grid.occupied > (1 << kMaxTileBits)) {
        *error = "the scene is too large for one navigation mesh";
        return false;
    }
    // With 300 occupied tiles this is 9 bits, leaving 13: room for 512 tiles of up to 8192
    // polygons each.
    const int tileBits = ilog2Ceil(grid.occupied);
    const int polyBits = kRefBits - tileBits;

    std::vector<std::pair<int, int>> jobs;
    for (int z = 0; z < grid.rows; ++z)
        for (int x = 0; x < grid.columns; ++x)
            if (!grid.triangles[static_cast<size_t>(z) * static_cast<size_t>(grid.columns) + static_cast<size_t>(x)]
                     .empty())
                jobs.emplace_back(x, z);
    std::vector<TileResult> results(jobs.size());
    // Each fetch hands out an index once, so fast threads take more tiles and no two write the
    // same result.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            results[i] = buildTile(geometry, areas, s, grid, jobs[i].first, jobs[i].second);
    };
    // hardware_concurrency may return 0 when the count is unknown, which is taken as 1.
    int count =
        threads > 0 ? threads : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    count = std::clamp(count, 1, static_cast<int>(jobs.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well. The joins must come before the results
    // are read.
    for (int i = 1; i < count; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    out->origin[0] = grid.min.x;
    out->origin[1] = geometry.boundsMin.y;
    out->origin[2] = grid.min.z;
    out->tileWidth = out->tileHeight = grid.size;
    out->maxTiles = 1 << tileBits;
    out->maxPolys = 1 << polyBits;
    std::string firstError;
    for (TileResult& r : results) {
        if (!r.error.empty() && firstError.empty()) firstError = r.error;
        if (r.data.empty()) continue;
        // Its polygon indices would not fit in the reference bits, so the tile is dropped and the
        // others are kept.
        if (r.polygons > out->maxPolys) {
            if (firstError.empty()) firstError = "a tile has more polygons than a reference can name";
            continue;
        }
        out->polygons += r.polygons;
        out->tiles.push_back(std::move(r.data));
    }
    if (out->tiles.empty()) {
        *error = firstError.empty() ? "no walkable surface" : firstError;
        return false;
    }
    // Some tiles failed but the rest is usable: say so and carry on.
    *error = firstError;
    return true;
}

}  // namespace engine
