#pragma once
// A picture for images: a texture, the part of it used and the borders that
// stay unscaled in nine-slice drawing.

#include "engine/core/asset.h"
#include "engine/render/material.h"

namespace engine {

class Sprite : public Asset {
public:
    static constexpr const char* kAssetType = "Sprite";
    const char* assetType() const override { return kAssetType; }
    AssetRef<Texture> texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;                                    // texture coordinates of the used part
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // pixels
};

}  // namespace engine
