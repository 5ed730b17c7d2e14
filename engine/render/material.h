#pragma once
// Surface look: colour, texture, emission, transparency. The sky material
// describes the procedural sky instead.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

// RGBA8 pixels, rows from the top.
class Texture : public Asset {
public:
    static constexpr const char* kAssetType = "Texture";
    const char* assetType() const override { return kAssetType; }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool repeat = true;
    bool filter = true;
    uint32_t version = 0;  // bump after changing pixels
};

class Material : public Asset {
public:
    static constexpr const char* kAssetType = "Material";
    const char* assetType() const override { return kAssetType; }

    enum class Kind { Lit, Unlit, Sky };
    Kind kind = Kind::Lit;
    Color color = Color::white();
    AssetRef<Texture> texture;
    Vec2 textureScale{1, 1};
    Color emission = Color::black();  // added light, also shown at night
    bool transparent = false;         // blended by colour alpha
    float smoothness = 0.2f;
    float metallic = 0.0f;
    bool doubleSided = false;

    // Sky (Kind::Sky): gradient and sun disc; night adds stars and a moon; snow is overcast.
    Color skyTop{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.82f, 0.92f, 1};
    Color groundColor{0.35f, 0.33f, 0.30f, 1};
    float stars = 0.0f;       // 0..1
    float cloudiness = 0.0f;  // 0..1
};

}  // namespace engine
