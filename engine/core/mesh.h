#pragma once
// Triangle geometry shared by the renderer (drawing) and the physics layer
// (mesh colliders, the navigation mesh).

#include <cstdint>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

class Mesh : public Asset {
public:
    static constexpr const char* kAssetType = "Mesh";
    const char* assetType() const override { return kAssetType; }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // empty: flat shading from the faces
    std::vector<Vec2> uvs;          // empty: none
    std::vector<Color> colors;      // empty: white
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Bounds in the mesh's own space.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Bumped whenever the geometry changes (body deformation, repair).
    uint32_t version = 0;
};

}  // namespace engine
