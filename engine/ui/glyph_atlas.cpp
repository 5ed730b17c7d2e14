/*
 * Keeps every rasterised glyph in shared texture pages, so that each face, glyph and pixel size is
 * drawn once and then looked up. glyph() searches a sorted cache and, on a miss, rasterises, finds
 * room with place() and copies the coverage into the page's alpha. Going past the page limit is
 * allowed but noted in overflowed_, and the next trim() then empties the cache and the pages
 * together.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/ui/font_faces.h"

namespace engine::text {

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Page& GlyphAtlas::addPage() {
    Page p;
    p.texture = std::make_shared<Texture>();
    p.texture->path = "ui:glyphs" + std::to_string(pages_.size());
    p.texture->width = kPageSize;
    p.texture->height = kPageSize;
    p.texture->repeat = false;
    p.texture->filter = true;
    // White everywhere, coverage in alpha: the label colour tints it.
    p.texture->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    for (size_t i = 0; i < p.texture->pixels.size(); i += 4)
        p.texture->pixels[i] = p.texture->pixels[i + 1] = p.texture->pixels[i + 2] = 255;
    pages_.push_back(std::move(p));
    return pages_.back();
}

// Fills shelves from left to right, each as tall as its tallest glyph plus the pad. Pages are
// tried from the first, and one is added when none has room. The pad keeps neighbouring glyphs
// from bleeding into each other when the texture is filtered.
bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    constexpr int kPad = 1;
    // Whatever passes this test fits an empty page, so the loop ends at the latest on the page it
    // adds.
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    for (size_t i = 0; i <= pages_.size(); ++i) {
        if (i == pages_.size()) {
            // Past the limit the extra page lives until the next trim.
            if (pages_.size() >= static_cast<size_t>(kMaxPages)) overflowed_ = true;
            addPage();
        }
        Page& p = pages_[i];
        // With shelfX at 1000, a glyph 30 wide needs 1031 pixels of 1024, so it starts the next
        // shelf.
        if (p.shelfX + w + kPad > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h + kPad > kPageSize) continue;
        page = static_cast<int>(i);
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w + kPad;
        p.shelfHeight = std::max(p.shelfHeight, h + kPad);
        return true;
    }
    return false;
}

AtlasGlyph GlyphAtlas::glyph(int face, uint32_t glyphIndex, int pixelSize) {
    Key key{face, glyphIndex, pixelSize};
    // On a miss this is also the insertion point. Nothing before the insert below changes sorted_,
    // so the iterator stays valid.
    auto it =
        std::lower_bound(sorted_.begin(), sorted_.end(), key, [](const auto& e, const Key& k) { return e.first < k; });
    if (it != sorted_.end() && it->first == key) return it->second;

    AtlasGlyph g;
    GlyphBitmap bm;
    if (rasterize(face, glyphIndex, pixelSize, bm) && bm.width > 0 && bm.height > 0) {
        int page = 0, x = 0, y = 0;
        if (place(bm.width, bm.height, page, x, y)) {
            Texture& t = *pages_[static_cast<size_t>(page)].texture;
            for (int row = 0; row < bm.height; ++row)
                for (int col = 0; col < bm.width; ++col)
                    t.pixels[(static_cast<size_t>(y + row) * kPageSize + static_cast<size_t>(x + col)) * 4 + 3] =
                        bm.coverage[static_cast<size_t>(row * bm.width + col)];
            ++t.version;
            // Pixel edges become 0..1 coordinates: x = 256 and a width of 64 give u0 = 0.25 and u1
            // = 0.3125. v0 is the bitmap's top row.
            float inv = 1.0f / kPageSize;
            g = {page,      x * inv, y * inv, (x + bm.width) * inv, (y + bm.height) * inv, bm.width,
                 bm.height, bm.left, bm.top};
        }
    }
    // Empty results (page -1) are cached as well, so a space is not rasterised again on every
    // call.
    return sorted_.insert(it, {key, g})->second;
}

void GlyphAtlas::trim() {
    if (!overflowed_) return;
    overflowed_ = false;
    // The entries must go along with the pixels, or they would point at cleared areas. An
    // AtlasGlyph handed out before this is stale too.
    sorted_.clear();
    for (auto& p : pages_) {
        for (size_t i = 3; i < p.texture->pixels.size(); i += 4) p.texture->pixels[i] = 0;
        p.shelfX = p.shelfY = p.shelfHeight = 0;
        ++p.texture->version;
    }
    // overflowed_ is set only when a page beyond kMaxPages is added, so this always drops pages
    // and never adds empty ones.
    pages_.resize(kMaxPages);
}

}  // namespace engine::text
