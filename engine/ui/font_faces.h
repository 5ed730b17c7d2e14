#pragma once
// Font files opened once for the whole process: HarfBuzz shapes with them,
// FreeType rasterises their glyphs. Internal to the UI module.

#include <cstdint>
#include <string>
#include <vector>

#include <hb.h>

namespace engine::text {

using FaceId = int;  // -1: none

struct VerticalMetrics {
    float ascender = 0.8f, descender = -0.2f, lineGap = 0.0f;  // em, y up
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // from the pen position to the bitmap's top-left, pixels, y up
    std::vector<uint8_t> coverage;  // width * height, rows from the top
};

// Opens a face (once per file and index); -1 with one logged line when the
// file cannot be read.
FaceId openFace(const std::string& file, int index);
bool hasGlyph(FaceId face, char32_t codePoint);
// A HarfBuzz font at the face's design units (scale = units per em).
hb_font_t* shapingFont(FaceId face);
float unitsPerEm(FaceId face);
VerticalMetrics verticalMetrics(FaceId face);
bool rasterize(FaceId face, uint32_t glyph, int pixelSize, GlyphBitmap& out);
// "NotoSansCJK-Regular.ttc#2": the file's name and the face index.
std::string faceName(FaceId face);

}  // namespace engine::text
