#pragma once
// Heightfield terrain: a grid of heights made into flat-shaded low-poly ground,
// and the value noise that shapes rolling hills.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/mesh.h"

namespace engine::meshes {

struct Heightfield {
    int columns = 0, rows = 0;  // cells along x and z
    float cellSize = 1.0f;
    Vec3 origin;                 // the corner with the least x and z
    std::vector<float> heights;  // (columns + 1) * (rows + 1), rows along z, added to origin.y

    Heightfield() = default;
    Heightfield(int columns, int rows, float cellSize, Vec3 origin);
    float& at(int i, int j) { return heights[static_cast<size_t>(j * (columns + 1) + i)]; }
    float at(int i, int j) const { return heights[static_cast<size_t>(j * (columns + 1) + i)]; }
    // Height of the surface as the mesh draws it (the same two triangles per
    // cell), clamped to the edges.
    float heightAt(float x, float z) const;
    Vec3 normalAt(float x, float z) const;
};

struct TerrainStyle {
    // Colour of a facet from its centre and normal (grass, dirt, snow ...).
    std::function<Color(Vec3 centre, Vec3 normal)> color;
    float uvScale = 0.1f;  // texture repeats per metre
};

std::shared_ptr<Mesh> terrain(const Heightfield& field, const TerrainStyle& style = {});

// Smooth value noise in [-1, 1] and a sum of octaves of it.
float valueNoise(float x, float z, uint32_t seed);
float fbm(float x, float z, int octaves, uint32_t seed);

}  // namespace engine::meshes
