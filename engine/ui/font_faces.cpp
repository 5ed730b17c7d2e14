/*
 * Opens each font file in two libraries at once, a FreeType face for drawing glyphs and a HarfBuzz
 * font for shaping text, and hands out a small integer id for the pair. Everything lives in one
 * process-wide table: openFace() fills it, and the other calls look an id up through entry(),
 * answering with defaults or failure when the id names no face. Entries stay until the process
 * ends, so an id once given keeps its meaning.
 */
#include "engine/ui/font_faces.h"

#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>

#include "engine/core/log.h"

namespace engine::text {
namespace {

struct FaceEntry {
    std::string file;
    int index = 0;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    float upem = 1000;
    VerticalMetrics metrics;
    int ftPixelSize = 0;
};

struct Library {
    FT_Library ft = nullptr;
    std::vector<FaceEntry> faces;
    std::map<std::pair<std::string, int>, FaceId> byFile;

    Library() {
        if (FT_Init_FreeType(&ft) != 0) {
            log::error("text: FreeType failed to start; labels will not draw");
            ft = nullptr;
        }
    }
    ~Library() {
        // Faces go before the library: FT_Done_FreeType() frees the faces it still owns, so
        // FT_Done_Face() after it would touch freed memory.
        for (auto& f : faces) {
            hb_font_destroy(f.hb);
            FT_Done_Face(f.ft);
        }
        if (ft) FT_Done_FreeType(ft);
    }
};

Library& library() {
    static Library lib;
    return lib;
}

// The pointer holds only until the next openFace(), whose push_back may move the entries; keep the
// id instead.
FaceEntry* entry(FaceId id) {
    auto& faces = library().faces;
    return id >= 0 && static_cast<size_t>(id) < faces.size() ? &faces[static_cast<size_t>(id)] : nullptr;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FaceId openFace(const std::string& file, int index) {
    Library& lib = library();
    auto key = std::make_pair(file, index);
    if (auto it = lib.byFile.find(key); it != lib.byFile.end()) return it->second;
    FaceId id = -1;
    FT_Face ft = nullptr;
    hb_blob_t* blob = lib.ft ? hb_blob_create_from_file_or_fail(file.c_str()) : nullptr;
    if (blob && FT_New_Face(lib.ft, file.c_str(), index, &ft) == 0) {
        hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
        FaceEntry e;
        e.file = file;
        e.index = index;
        e.ft = ft;
        e.hb = hb_font_create(hbFace);
        // The font keeps its own reference to the face, and the face to the blob, so dropping the
        // local references here and below frees nothing still in use.
        hb_face_destroy(hbFace);
        e.upem = static_cast<float>(ft->units_per_EM > 0 ? ft->units_per_EM : 1000);
        // Typographic metrics when the font has them (Noto does), else the hhea ones.
        hb_position_t asc = 0, desc = 0, gap = 0;
        if (hb_ot_metrics_get_position(e.hb, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &asc) &&
            hb_ot_metrics_get_position(e.hb, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &desc)) {
            hb_ot_metrics_get_position(e.hb, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap);
            // A new HarfBuzz font is scaled to its units per em, so dividing gives ems: an
            // ascender of 1069 at 1000 units is 1.069.
            e.metrics = {asc / e.upem, desc / e.upem, gap / e.upem};
        } else {
            e.metrics = {ft->ascender / e.upem, ft->descender / e.upem, 0};
        }
        id = static_cast<FaceId>(lib.faces.size());
        lib.faces.push_back(std::move(e));
    } else {
        log::warning("text: cannot open font " + file + " (face " + std::to_string(index) + ")");
    }
    if (blob) hb_blob_destroy(blob);
    // A failure is remembered as -1 too, so later calls for the same file and index neither retry
    // nor log again.
    lib.byFile[key] = id;
    return id;
}

bool hasGlyph(FaceId face, char32_t cp) {
    FaceEntry* e = entry(face);
    hb_codepoint_t g = 0;
    // Glyph 0 is the font's missing-glyph shape, so it counts as not having the character.
    return e && hb_font_get_nominal_glyph(e->hb, cp, &g) && g != 0;
}

hb_font_t* shapingFont(FaceId face) {
    FaceEntry* e = entry(face);
    return e ? e->hb : nullptr;
}

float unitsPerEm(FaceId face) {
    FaceEntry* e = entry(face);
    return e ? e->upem : 1000.0f;
}

VerticalMetrics verticalMetrics(FaceId face) {
    FaceEntry* e = entry(face);
    return e ? e->metrics : VerticalMetrics{};
}

bool rasterize(FaceId face, uint32_t glyph, int pixelSize, GlyphBitmap& out) {
    FaceEntry* e = entry(face);
    if (!e || pixelSize <= 0) return false;
    // The size is state of the shared FT_Face, so it is set only when it differs from the last one
    // used: requests for 24, 24 and 32 set it twice.
    if (e->ftPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(e->ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        e->ftPixelSize = pixelSize;
    }
    if (FT_Load_Glyph(e->ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(e->ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    // The bitmap belongs to the face's glyph slot, which the next load overwrites, so its coverage
    // is copied out. Source rows are `pitch` bytes apart, which can differ from the width.
    const FT_Bitmap& bm = e->ft->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = e->ft->glyph->bitmap_left;
    out.top = e->ft->glyph->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y * out.width + x)] = bm.buffer[y * bm.pitch + x];
    return true;
}

std::string faceName(FaceId face) {
    FaceEntry* e = entry(face);
    return e ? baseName(e->file) + "#" + std::to_string(e->index) : "none";
}

}  // namespace engine::text
