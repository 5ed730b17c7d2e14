#pragma once
// Text layout: shaping (cached), line breaking, alignment and best fit, in
// pixels. Labels draw from it; tests read it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace engine::text {

struct LayoutOptions {
    float fontSize = 40;          // pixels
    float width = 0, height = 0;  // the box, pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minFontSize = 10;  // best fit shrinks no further
};

struct PlacedGlyph {
    int face = -1;
    uint32_t glyph = 0;
    float x = 0, y = 0;  // pen position on the baseline, from the box's bottom-left, pixels
};

struct Layout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    float fontSize = 0;           // after best fit
    float width = 0, height = 0;  // extent of the lines
    int missingGlyphs = 0;        // characters no face could show
    bool wordRunsOver = false;    // a word wider than the box stands whole on a line of its own width
    bool overflowsBox = false;    // some line is wider than the box, or the lines taller than it
};

Layout layout(const Font* font, std::string_view utf8, const LayoutOptions& options);

// Text with kana reads as Japanese; other Han text (a label of kanji only)
// takes this preference: "zh-Hans" unless set, "ja" while the game shows
// Japanese.
void setHanLanguage(std::string language);
const std::string& hanLanguage();

// The face's file and index, "NotoSansDevanagari-Regular.ttf#0" (tests, logs).
std::string faceName(int face);

}  // namespace engine::text
