/*
 * Turns images and strings into textured quads and fans in a Batcher. An image is reduced to a
 * plain look, its texture is selected, its rectangle is optionally fitted to the sprite's shape,
 * and one of the plain, sliced or filled paths emits the geometry. Text is laid out first, then
 * each glyph is fetched from the shared atlas and drawn from its page. Rectangles have y growing
 * upward while v grows downward in the texture, so the helpers flip v. Atlas trimming is kept
 * apart from drawing and belongs after the frame's text.
 */
#include "engine/ui/ui_paint.h"

#include <cmath>

#include "engine/ui/glyph_atlas.h"

namespace engine::ui {
namespace {

struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float texW = 1, texH = 1;  // pixel size of the used part
};

// Without a sprite the defaults give the full 0 to 1 range and a 1 by 1 size. The size is clamped
// to at least one pixel because callers divide by it.
SpriteUv spriteUv(const Sprite* s) {
    if (!s) return {};
    SpriteUv uv{s->u0, s->v0, s->u1, s->v1, 1, 1};
    if (s->texture) {
        uv.texW = std::max(1.0f, std::abs(s->u1 - s->u0) * static_cast<float>(s->texture->width));
        uv.texH = std::max(1.0f, std::abs(s->v1 - s->v0) * static_cast<float>(s->texture->height));
    }
    return uv;
}

// uv at a point of the rectangle (v runs from the top).
Vec2 uvAt(const SpriteUv& uv, const UiRect& r, Vec2 p) {
    // An empty rectangle maps to its left or bottom edge instead of dividing by zero.
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
}

// The largest rectangle of the given width to height ratio, centred in r. For a 200 by 100
// rectangle and aspect 1 the width becomes 100 and x moves by 50. A ratio or height that is not
// positive returns r unchanged, which keeps the divisions valid.
UiRect fitAspect(const UiRect& r, float aspect) {
    if (aspect <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void sliced(Batcher& b, const Sprite& s, const SpriteUv& uv, const UiRect& r, float scale, Color c, const Affine& xf) {
    // Borders keep their size (sprite pixels are canvas units) unless the
    // rectangle is too small for them, then they shrink together.
    float bl = s.borderLeft * scale, br = s.borderRight * scale, bb = s.borderBottom * scale, bt = s.borderTop * scale;
    // For example, borders of 30 and 30 in a width of 40 give kx = 2/3, so each becomes 20 and the
    // middle column has no width.
    float kx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
    float ky = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
    bl *= kx, br *= kx, bb *= ky, bt *= ky;
    float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    // The uv step per sprite pixel keeps its sign, since texW and texH are absolute sizes, so a
    // sprite with swapped coordinates still insets its borders the right way. The unscaled borders
    // are used here: a shrunken corner still shows its whole artwork.
    float du = (uv.u1 - uv.u0) / uv.texW, dv = (uv.v1 - uv.v0) / uv.texH;
    float us[4] = {uv.u0, uv.u0 + s.borderLeft * du, uv.u1 - s.borderRight * du, uv.u1};
    float vs[4] = {uv.v1, uv.v1 - s.borderBottom * dv, uv.v0 + s.borderTop * dv, uv.v0};  // bottom to top
    // Batcher::quad takes the uv of the top left corner, then of the bottom right, hence vs[j + 1]
    // before vs[j].
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            b.quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c, xf);
}

// Where the ray from the centre at `angle` leaves the square [-1, 1]².
Vec2 onSquare(float angle) {
    float cx = std::cos(angle), cy = std::sin(angle);
    // The larger of the two is at least about 0.7 at any angle, so the division is sound; 45
    // degrees gives the corner (1, 1).
    float m = std::max(std::abs(cx), std::abs(cy));
    return {cx / m, cy / m};
}

// Draws a pie-shaped part of the image as a fan around the centre. A quarter from the bottom,
// clockwise, runs from -90 to -180 degrees and picks up the corner at -135, giving bottom middle,
// bottom left corner and left middle.
void radial(Batcher& b, const SpriteUv& uv, const UiRect& r, float amount, int origin, bool clockwise, Color c,
            const Affine& xf) {
    static constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // Boundary points: the two ends and every corner in between, measured in
    // the unit square so that a quarter fill covers a quarter of the rectangle.
    float a1 = a0 + sweep;
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    std::vector<float> angles{a0};
    std::vector<float> corners;
    // Corners lie at 45 degrees plus multiples of 90; k starts at the first one not below the
    // lower end. One that coincides with that end is skipped below, as the end is added as a point
    // of its own.
    for (float k = std::ceil((lo - kPi / 4) / (kPi / 2)); kPi / 4 + k * kPi / 2 < hi; k += 1) {
        float a = kPi / 4 + k * kPi / 2;
        if (a > lo + 1e-6f) corners.push_back(a);
    }
    // Corners were gathered in rising order, but a clockwise sweep falls, and the fan needs its
    // points in sweep order.
    if (a1 < a0) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(a1);
    Vec2 centre = r.center();
    std::vector<draw2d::Vertex> pts{{centre, uvAt(uv, r, centre), c}};
    for (float a : angles) {
        Vec2 q = onSquare(a);
        Vec2 p{centre.x + q.x * r.width * 0.5f, centre.y + q.y * r.height * 0.5f};
        pts.push_back({p, uvAt(uv, r, p), c});
    }
    b.fan(pts, xf);
}

// Cuts the rectangle rather than squeezing the image: uv is taken relative to the full rectangle,
// so the artwork stays in place as the fill grows. A quarter of a 200 wide bar with origin 1 is
// the 50 units at the right end.
void filled(Batcher& b, const ImageLook& img, const SpriteUv& uv, const UiRect& r, Color c, const Affine& xf) {
    float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    UiRect part = r;
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            part.width = r.width * f;
            if (img.fillOrigin == 1) part.x = r.x + r.width - part.width;
            break;
        case Image::FillMethod::Vertical:
            part.height = r.height * f;
            if (img.fillOrigin == 1) part.y = r.y + r.height - part.height;
            break;
        case Image::FillMethod::Radial360:
            // A full circle has nothing to cut and falls through to the plain quad.
            if (f < 1) return radial(b, uv, r, f, img.fillOrigin, img.fillClockwise, c, xf);
            break;
    }
    Vec2 a = uvAt(uv, r, {part.x, part.y + part.height}), z = uvAt(uv, r, {part.x + part.width, part.y});
    b.quad(part, a, z, c, xf);
}

}  // namespace

// The values follow the field order of ImageLook, so a change there must be made here too. The
// sprite is a bare pointer that the look does not own.
ImageLook lookOf(const Image& i) {
    return {i.sprite.get(), i.type, i.fillMethod, i.fillAmount(), i.fillOrigin, i.fillClockwise, i.preserveAspect};
}

void drawImage(Batcher& b, const ImageLook& img, const UiRect& rect, float scale, Color c, const Affine& xf) {
    const Sprite* s = img.sprite;
    b.use(s ? s->texture : nullptr);
    SpriteUv uv = spriteUv(s);
    // Sliced images ignore preserveAspect, since stretching the middle is their purpose.
    UiRect r = img.preserveAspect && s && img.type != Image::Type::Sliced ? fitAspect(rect, uv.texW / uv.texH) : rect;
    switch (img.type) {
        case Image::Type::Sliced:
            // Without a border there is nothing to slice, and the image is drawn as a plain quad.
            if (s && (s->borderLeft > 0 || s->borderRight > 0 || s->borderTop > 0 || s->borderBottom > 0))
                return sliced(b, *s, uv, r, scale, c, xf);
            break;
        case Image::Type::Filled:
            return filled(b, img, uv, r, c, xf);
        case Image::Type::Simple:
            break;
    }
    b.quad(r, {uv.u0, uv.v0}, {uv.u1, uv.v1}, c, xf);
}

text::Layout drawString(Batcher& b, const Font* font, std::string_view utf8, const text::LayoutOptions& o,
                        const UiRect& box, Color c, const Affine& xf) {
    text::Layout lay = text::layout(font, utf8, o);
    // The layout comes before this test so that a fully transparent string can still be measured.
    if (c.a <= 0) return lay;
    auto& atlas = text::GlyphAtlas::shared();
    // Uses the size the layout settled on, which best fit may have changed from the one requested.
    int px = static_cast<int>(std::lround(lay.fontSize));
    for (const auto& g : lay.glyphs) {
        text::AtlasGlyph ag = atlas.glyph(g.face, g.glyph, px);
        if (ag.page < 0) continue;
        // Selected per glyph because neighbouring glyphs can sit on different atlas pages.
        b.use(atlas.page(ag.page), true);
        // Positions are rounded before the whole-number glyph offsets are added, so bitmaps start
        // on whole units before the transform.
        float x = std::round(box.x + g.x) + static_cast<float>(ag.left);
        float top = std::round(box.y + g.y) + static_cast<float>(ag.top);
        b.quad({x, top - static_cast<float>(ag.height), static_cast<float>(ag.width), static_cast<float>(ag.height)},
               {ag.u0, ag.v0}, {ag.u1, ag.v1}, c, xf);
    }
    return lay;
}

text::LayoutOptions labelLayout(const Text& t, const UiRect& rect, float scale) {
    text::LayoutOptions o;
    // Sizes are whole and at least 1: size 14 at scale 1.5 gives 21, and a tiny scale still gives
    // 1.
    o.fontSize = std::max(1.0f, std::round(static_cast<float>(t.fontSize) * scale));
    o.minFontSize = std::max(1.0f, std::round(static_cast<float>(t.bestFitMinSize) * scale));
    o.width = rect.width;
    o.height = rect.height;
    o.alignment = t.alignment;
    o.wrap = t.wrap;
    o.bestFit = t.bestFit;
    o.lineSpacing = t.lineSpacing;
    return o;
}

void drawText(Batcher& b, const Text& t, const UiRect& rect, float scale, Color c, const Affine& xf) {
    if (t.text.empty()) return;
    drawString(b, t.font.get(), t.text, labelLayout(t, rect, scale), rect, c, xf);
}

// Call it once the frame's text is drawn, as quads already emitted refer to atlas pages.
void endTextFrame() { text::GlyphAtlas::shared().trim(); }

}  // namespace engine::ui
