/*
 * Loads built tiles into a Detour mesh and answers nearest-point and path queries on it. init()
 * has to succeed once before the queries are used: it creates the mesh, copies the tiles in,
 * measures their extent and then binds the query object. A path request snaps both ends to the
 * mesh, finds a chain of polygons between them and pulls that chain into corner points. The same
 * filter serves every search, so all of them agree on which polygons count.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace engine {
namespace {

// Size of the node pool for path searches. A search that uses it up ends with the best path found
// so far.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;

}  // namespace

// Detour accepts a polygon that has at least one included flag and no excluded one, so exactly the
// polygons marked walkable pass.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkablePolyFlag);
    filter_->setExcludeFlags(0);
}

// The query holds a pointer to the mesh and goes first. Both calls accept null, so an object whose
// init() failed or never ran can be destroyed as well.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::init(const NavMeshData& data, std::string* error) {
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    std::memcpy(params.orig, data.origin, sizeof params.orig);
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params))) {
        *error = "the navigation mesh cannot be set up";
        return false;
    }
    // The bounds start inside out, so the first tile replaces them whatever its position.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const auto& tile : data.tiles) {
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which releases it with dtFree, so it has
        // to come from dtAlloc. When addTile fails the buffer is still ours, hence the dtFree in
        // that branch.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!copy) {
            *error = "out of memory for the navigation mesh";
            return false;
        }
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            *error = "a tile of the navigation mesh is damaged";
            return false;
        }
        const auto* header = reinterpret_cast<const dtMeshHeader*>(copy);
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], header->bmin[k]), hi[k] = std::max(hi[k], header->bmax[k]);
        ++tiles_;
    }
    // The full diagonal of all tiles plus 10 units: tiles spanning 30 x 0 x 40 give 50 + 10 = 60.
    reach_ = Vec3{hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}.magnitude() + 10.0f;
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        *error = "the navigation query cannot be set up";
        return false;
    }
    return true;
}

bool NavMesh::nearest(Vec3 point, Vec3 halfExtents, Vec3* onMesh, uint32_t* poly) const {
    if (!query_ || !point.isFinite()) return false;
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float found[3];
    // Detour also reports success when the box holds no polygon and then leaves the reference at
    // 0, so both are tested before the outputs are written.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, found)) || !ref) return false;
    if (onMesh) *onMesh = {found[0], found[1], found[2]};
    if (poly) *poly = ref;
    return true;
}

bool NavMesh::snap(Vec3 point, Vec3* onMesh, uint32_t* poly) const {
    // Most points lie just above the mesh; grow the box only for the others.
    for (Vec3 ext{2, 4, 2};; ext = ext * 4.0f) {
        // The search comes before the size test, so the first box larger than reach_ is still
        // tried: with a reach of 60 the x half extents are 2, 8, 32 and 128.
        if (nearest(point, ext, onMesh, poly)) return true;
        if (ext.x > reach_) return false;
    }
}

bool NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners, bool* complete) const {
    if (complete) *complete = false;
    dtPolyRef start = 0, end = 0;
    Vec3 a, b;
    if (!snap(from, &a, &start) || !snap(to, &b, &end)) return false;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    dtStatus st = query_->findPath(start, end, &a.x, &b.x, filter_.get(), path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    Vec3 last = b;
    // For a goal it cannot reach, Detour returns the chain to the polygon it found nearest to the
    // goal. Such a path still counts as found, with *complete left false.
    if (path[static_cast<size_t>(count - 1)] != end) {
        // Not reachable: the path ends at the point nearest to the goal.
        query_->closestPointOnPoly(path[static_cast<size_t>(count - 1)], &b.x, &last.x, nullptr);
    } else if (complete) {
        *complete = !dtStatusDetail(st, DT_PARTIAL_RESULT);
    }
    if (corners) {
        // Three floats per corner, with room for kMaxPathPolys corners; the same limit is passed
        // to findStraightPath, so it cannot write past the end.
        std::vector<float> pts(static_cast<size_t>(kMaxPathPolys) * 3);
        int n = 0;
        query_->findStraightPath(&a.x, &last.x, path.data(), count, pts.data(), nullptr, nullptr, &n, kMaxPathPolys);
        corners->clear();
        for (int i = 0; i < n; ++i)
            corners->push_back({pts[static_cast<size_t>(i) * 3], pts[static_cast<size_t>(i) * 3 + 1],
                                pts[static_cast<size_t>(i) * 3 + 2]});
    }
    return true;
}

}  // namespace engine
