#pragma once
// Builds a tiled navigation mesh from static geometry with Recast.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

// A built mesh: the tiling and one Detour tile blob per non-empty tile.
struct NavMeshData {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int maxTiles = 0;
    int maxPolys = 0;
    int polygons = 0;
    std::vector<std::vector<unsigned char>> tiles;
};

// Poly flag of every polygon an agent may cross.
constexpr unsigned short kWalkablePolyFlag = 1;

// False (with the reason) when nothing walkable came out or Recast failed.
bool buildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings, int threads, NavMeshData* out,
                  std::string* error);

}  // namespace engine
