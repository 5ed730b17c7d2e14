#pragma once
// A font: one or more font files tried in order for each character, so that
// Latin, Devanagari, Chinese and Japanese all find their glyphs.

#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class Font : public Asset {
public:
    static constexpr const char* kAssetType = "Font";
    const char* assetType() const override { return kAssetType; }
    struct Face {
        std::string file;
        int index = 0;  // face inside a collection (.ttc)
    };
    std::vector<Face> faces;
    bool bold = false;
};

}  // namespace engine
