#pragma once
// A loaded Detour navigation mesh and the queries on it (internal to the module).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_builder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    bool init(const NavMeshData& data, std::string* error);
    int tileCount() const { return tiles_; }

    // Nearest polygon within the box of half extents around the point.
    bool nearest(Vec3 point, Vec3 halfExtents, Vec3* onMesh, uint32_t* poly = nullptr) const;
    // The nearest point however far: searches boxes growing up to the mesh's size.
    bool snap(Vec3 point, Vec3* onMesh, uint32_t* poly = nullptr) const;
    bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners, bool* complete) const;

    dtNavMesh* detour() const { return mesh_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int tiles_ = 0;
    float reach_ = 0;  // half the mesh's diagonal, the farthest snap search
};

}  // namespace engine
