#pragma once
// Splits a paragraph into runs of one face and one script and shapes each run
// with HarfBuzz. Results are in em units, so one shaping serves every size.
// Internal to the UI module.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/font_chain.h"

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

// Text with kana reads as Japanese; other Han text takes this preference
// ("zh-Hans" unless set; the game sets "ja" while it shows Japanese).
void setHanLanguage(std::string language);
const std::string& hanLanguage();

bool isCjk(char32_t c);

}  // namespace engine::text
