#pragma once
// The static geometry a navigation mesh is built from, in world space.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Scene;

struct NavGeometry {
    std::vector<float> verts;         // x, y, z per vertex
    std::vector<int> tris;            // three vertex indices per triangle
    std::vector<uint8_t> blocksOnly;  // per triangle: 1 never walked on (obstacles)
    Vec3 boundsMin{};
    Vec3 boundsMax{};

    size_t triangleCount() const { return blocksOnly.size(); }
    bool empty() const { return blocksOnly.empty(); }
    int addVertex(Vec3 p);
    void addTriangle(int a, int b, int c, bool blocksOnlyFlag);
    // Twelve triangles of a box given by its eight corners (x varies fastest, then y, then z).
    void addBox(const Vec3 (&corners)[8], bool blocksOnlyFlag);
};

// Every static, solid collider of the scene's active objects that counts for
// navigation (see navigation_system.h).
NavGeometry collectNavGeometry(const Scene& scene, uint32_t walkableLayers);

}  // namespace engine
