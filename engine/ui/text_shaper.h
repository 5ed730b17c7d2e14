#pragma once
// Splits a paragraph into runs of one face and one script and shapes each run
// with HarfBuzz. Results are in em units, so one shaping serves every size.
// Internal to the UI module.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/font_chain.h"
#include "engine/ui/text_layout.h"

namespace engine::text {

struct ShapedGlyph {
    FaceId face = -1;
    uint32_t glyph = 0;  // 0 is the face's "missing" glyph
    float advance = 0;   // em
    float xOffset = 0, yOffset = 0;
    uint32_t cluster = 0;  // index of the first code point of its cluster
};

struct ShapedParagraph {
    std::u32string text;
    std::vector<ShapedGlyph> glyphs;  // in logical order
};

ShapedParagraph shapeParagraph(const std::vector<ChainFace>& chain, std::u32string text);

bool isCjk(char32_t c);

}  // namespace engine::text
