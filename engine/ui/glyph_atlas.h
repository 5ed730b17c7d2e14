#pragma once
// Rasterised glyphs packed into atlas textures (white, coverage in alpha).
// Internal to the UI module.

#include <cstdint>
#include <vector>

#include "engine/render/material.h"

namespace engine::text {

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space, or no room)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen, pixels, y up
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    AtlasGlyph glyph(int face, uint32_t glyph, int pixelSize);
    const AssetRef<Texture>& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Call between frames: when the pages overflowed, start over so that the
    // atlas holds only what is still on screen.
    void trim();

    static GlyphAtlas& shared();

private:
    struct Page {
        AssetRef<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct Key {
        int face;
        uint32_t glyph;
        int size;
        auto operator<=>(const Key&) const = default;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    Page& addPage();

    std::vector<Page> pages_;
    std::vector<std::pair<Key, AtlasGlyph>> sorted_;  // kept sorted by key
    bool overflowed_ = false;
};

}  // namespace engine::text
