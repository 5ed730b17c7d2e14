#pragma once
// The faces a Font tries, in order: its own, then the shared fallbacks.
// Internal to the UI module.

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_faces.h"

namespace engine::text {

struct ChainFace {
    FaceId face = -1;
    std::string language;  // "ja", "zh-Hans" or empty
};

// Opened faces of `font` (or of the default font when null); files that cannot
// be opened are left out.
std::vector<ChainFace> resolveChain(const Font* font);

// The font labels use when they name none ("fonts/latin").
AssetRef<Font> defaultFont();

}  // namespace engine::text
