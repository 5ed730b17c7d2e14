#pragma once
// A font: one or more font files tried in order for each character, so that
// Latin, Devanagari, Chinese and Japanese all find their glyphs.
//
// Built-in fonts (Debian's Noto fonts): "fonts/latin", "fonts/latin-bold",
// "fonts/international" and "fonts/international-bold". Any other name is a
// font file below the asset root ("fonts/display.ttf", "fonts/set.ttc#2").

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
        // Han characters prefer the face whose language matches the text's
        // ("ja" for Japanese, "zh-Hans" for Chinese); empty matches any.
        std::string language;
    };
    std::vector<Face> faces;
    bool bold = false;
    // After its own faces, characters fall back to Noto Sans, Noto Sans
    // Devanagari and Noto Sans CJK (the bold set for bold fonts).
    bool fallback = true;
};

}  // namespace engine
