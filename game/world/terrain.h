#pragma once
// Ground: rolling low-poly hills from noise, levelled under and beside the
// roads so that they sit on it, coloured by season.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/mesh.h"
#include "game/world/road_geometry.h"
#include "game/world/road_layout.h"

namespace game::world {

enum class GroundLook { Lawn = 0, Meadow = 1, Snow = 2, Autumn = 3 };

struct TerrainDesc {
    engine::Vec3 centre;  // of the square, at the height hills start from
    float sizeX = 1000, sizeZ = 1000;
    float cellSize = 6;
    uint32_t seed = 1;
    float hillHeight = 6;   // metres from trough to crest, roughly
    float hillScale = 220;  // metres between hills
    float flatMargin = 9;   // level ground this far beyond a road's outer edge
    float blend = 30;       // then back to the hills over this distance
    float drop = 0.12f;     // ground under a road sits this far below its surface
    GroundLook look = GroundLook::Meadow;
};

// The hills alone, before any road is cut in (the generator lays off-road
// tracks on them with it).
float naturalHeight(const TerrainDesc& desc, float x, float z);

struct TerrainGrid {
    int columns = 0, rows = 0;  // samples along x and z
    float cellSize = 1;
    engine::Vec3 origin;         // the sample with the least x and z
    std::vector<float> heights;  // row after row along z, absolute

    float at(int c, int r) const {
        return heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
    }
    // Height of the ground as drawn and collided (the same two triangles per cell).
    float heightAt(float x, float z) const;
};

// The hills, levelled along the roads when a layout is given.
TerrainGrid shapeTerrain(const TerrainDesc& desc, const RoadLayout* roads, const RoadStyle& style);
// Flat-shaded pieces of the ground, coloured by its look.
std::vector<std::shared_ptr<engine::Mesh>> terrainMeshes(const TerrainGrid& grid, const TerrainDesc& desc);

}  // namespace game::world
