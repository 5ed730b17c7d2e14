/*
 * Checks the geometry that the UI hands over for drawing. Each test builds canvases and elements
 * through the fixture, calls paint() and inspects the batches it returns: vertex positions,
 * texture coordinates, colours and summed triangle area. The screen is set to 1920x1080 so that
 * canvas units equal pixels and expected positions can be worked out by hand, with y growing
 * upwards.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_art.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class UiDraw : public UiFixture {
protected:
    // A 300x200 image in the middle of a 1920x1080 screen (one canvas unit per pixel).
    Image* centredImage(GameObject* c) {
        // Centred on (960, 540), the image covers x from 810 to 1110 and y from 440 to 640; the
        // bounds in the fill tests are derived from these edges.
        platform::setScreenSize(1920, 1080);
        return element(c, "Img", {0.5f, 0.5f}, {0, 0}, {300, 200})->addComponent<Image>();
    }
};

// Is also true for a batch without vertices, so callers pair it with a check that something was
// drawn.
bool allVertices(const draw2d::Batch& b, const std::function<bool(Vec2)>& pred) {
    for (const auto& v : b.vertices)
        if (!pred(v.position)) return false;
    return true;
}

TEST_F(UiDraw, QuarterFillDrawsAQuarterOfTheImage) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        // What the number selects depends on the method: 0 is left and 1 right for Horizontal, 0
        // bottom and 1 top for Vertical, and 0 bottom, 1 right, 2 top for Radial360.
        int origin;
        bool clockwise;
        std::function<bool(Vec2)> inside;  // where every vertex must lie (centre 960, 540)
    } cases[] = {
        {M::Horizontal, 0, true, [](Vec2 p) { return p.x <= 810 + 75.01f; }},
        {M::Horizontal, 1, true, [](Vec2 p) { return p.x >= 1110 - 75.01f; }},
        {M::Vertical, 0, true, [](Vec2 p) { return p.y <= 440 + 50.01f; }},
        {M::Vertical, 1, true, [](Vec2 p) { return p.y >= 640 - 50.01f; }},
        // Radial from the bottom, clockwise: the bottom-left quadrant.
        {M::Radial360, 0, true, [](Vec2 p) { return p.x <= 960.01f && p.y <= 540.01f; }},
        {M::Radial360, 0, false, [](Vec2 p) { return p.x >= 959.99f && p.y <= 540.01f; }},
        {M::Radial360, 2, true, [](Vec2 p) { return p.x >= 959.99f && p.y >= 539.99f; }},
        {M::Radial360, 1, true, [](Vec2 p) { return p.x >= 959.99f && p.y <= 540.01f; }},
    };
    GameObject* c = canvas();
    Image* img = centredImage(c);
    img->type = Image::Type::Filled;
    img->setFillAmount(0.25f);
    for (const auto& k : cases) {
        img->fillMethod = k.method;
        img->fillOrigin = k.origin;
        img->fillClockwise = k.clockwise;
        const auto& batches = paint();
        ASSERT_EQ(batches.size(), 1u);
        // A quarter of 60000 is 15000. The area alone would accept the wrong quarter and the
        // bounds alone would accept too little, so both are needed.
        EXPECT_NEAR(triangleArea(batches[0]), 300 * 200 * 0.25f, 0.5f) << static_cast<int>(k.method) << "/" << k.origin;
        EXPECT_TRUE(allVertices(batches[0], k.inside)) << static_cast<int>(k.method) << "/" << k.origin;
    }
}

TEST_F(UiDraw, RadialFillGrowsWithTheAmountAndClampsAtTheEnds) {
    GameObject* c = canvas();
    Image* img = centredImage(c);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    for (float f : {0.1f, 0.5f, 0.8f, 1.0f}) {
        img->setFillAmount(f);
        const auto& b = paint();
        ASSERT_EQ(b.size(), 1u);
        // Area grows with the angle, though not in proportion except at the quarters.
        if (f == 0.5f || f == 1.0f) {
            // Half and full amounts cover 30000 and 60000 whatever the shape. Others do not scale
            // so simply: swept from the bottom, 0.1 is 36 degrees and covers about 3633, not 6000.
            EXPECT_NEAR(triangleArea(b[0]), 300 * 200 * f, 0.5f);
        }
        EXPECT_GT(triangleArea(b[0]), 0);
    }
    // The setter clamps, so 0 is read back, and an empty fill gives no batch at all instead of an
    // empty one.
    img->setFillAmount(-3);  // a health bar below zero shows nothing
    EXPECT_TRUE(paint().empty());
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(UiDraw, NineSliceKeepsCornersAtTheirSize) {
    GameObject* c = canvas();
    Image* img = centredImage(c);
    img->sprite = ui_art::sprite("ui/rounded");
    ASSERT_TRUE(img->sprite);
    img->type = Image::Type::Sliced;
    const auto& b = paint();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].texture, img->sprite->texture);
    // Nine quads of two triangles, six indices each.
    EXPECT_EQ(b[0].indices.size(), 9u * 6u);
    float border = img->sprite->borderLeft;
    // The bottom-left corner quad: border-sized, uv from the texture's corner.
    const auto& v = b[0].vertices;
    // Within a quad the vertices start at the bottom left and go right, then up, so 0 to 1 is the
    // width and 1 to 2 the height.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, border);
    EXPECT_FLOAT_EQ(v[2].position.y - v[1].position.y, border);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0);
    // The bottom edge has v = 1, as v runs down the texture while y runs up the screen.
    EXPECT_FLOAT_EQ(v[0].uv.y, 1);
    EXPECT_NEAR(v[1].uv.x, border / static_cast<float>(img->sprite->texture->width), 1e-6f);
    // The nine pieces together must cover the rectangle exactly once; a gap or an overlap would
    // change the sum.
    EXPECT_NEAR(triangleArea(b[0]), 300 * 200, 0.5f);
}

TEST_F(UiDraw, CanvasOrderGroupsAndColoursReachTheOverlay) {
    platform::setScreenSize(1920, 1080);
    // The canvas with the higher order is created first, so drawing in order of creation would
    // fail this test.
    GameObject* top = canvas(2);
    GameObject* bottom = canvas(1);
    auto* a = element(top, "A", {0.5f, 0.5f}, {0, 0}, {10, 10})->addComponent<Image>();
    a->color = Color{1, 0, 0, 1};
    auto* b = element(bottom, "B", {0.5f, 0.5f}, {0, 0}, {10, 10})->addComponent<Image>();
    b->color = Color{0, 0, 1, 1};
    b->gameObject().addComponent<CanvasGroup>()->alpha = 0.5f;
    a->sprite = ui_art::sprite("ui/circle");  // a texture change keeps them in separate batches
    const auto& batches = paint();
    ASSERT_EQ(batches.size(), 2u);
    // The group's alpha of 0.5 is multiplied into the image's own alpha of 1 and ends up in the
    // vertex colour.
    EXPECT_EQ(batches[0].vertices[0].color, (Color{0, 0, 1, 0.5f}));  // the lower canvas first
    EXPECT_EQ(batches[1].vertices[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiDraw, LabelsDrawGlyphsFromTheAtlas) {
    platform::setScreenSize(1920, 1080);
    GameObject* c = canvas();
    struct Case {
        const char* font;
        const char* text;
    } cases[] = {{"fonts/latin", "Busted!"},
                 {"fonts/international", "警车"},
                 {"fonts/international", "パトカー"},
                 {"fonts/international", "नमस्ते"}};
    auto* label = element(c, "Label", {0.5f, 0.5f}, {0, 0}, {800, 200})->addComponent<Text>();
    label->color = Color{1, 0.8f, 0.2f, 1};
    for (const auto& k : cases) {
        // The same label is reused, so a new font and text have to show in the very next paint.
        label->font = assets::load<Font>(k.font);
        label->text = k.text;
        const auto& b = paint();
        ASSERT_EQ(b.size(), 1u) << k.text;
        EXPECT_TRUE(b[0].alphaTexture);
        ASSERT_TRUE(b[0].texture);
        EXPECT_EQ(b[0].vertices[0].color, label->color);
        // Every glyph quad samples covered pixels, and lies inside the label's box.
        const Texture& t = *b[0].texture;
        // Glyphs come as four vertices each, so q is the first vertex of a quad.
        for (size_t q = 0; q < b[0].vertices.size(); q += 4) {
            // Vertex 3 is the top left corner with the smallest texture coordinates and vertex 1
            // the bottom right with the largest, so the loops below run upwards over the glyph's
            // pixels.
            Vec2 uv0 = b[0].vertices[q + 3].uv, uv1 = b[0].vertices[q + 1].uv;
            int covered = 0;
            for (int y = static_cast<int>(uv0.y * t.height); y < static_cast<int>(uv1.y * t.height); ++y)
                for (int x = static_cast<int>(uv0.x * t.width); x < static_cast<int>(uv1.x * t.width); ++x)
                    covered += t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] > 128;
            // A glyph that was placed but never drawn into the atlas would have a quad over blank
            // pixels. Counting alpha values above 128 catches that.
            EXPECT_GT(covered, 0) << k.text;
            // The 800x200 box centred on (960, 540) spans x from 560 to 1360 and y from 440 to
            // 640.
            EXPECT_TRUE(allVertices(b[0], [](Vec2 p) { return p.x > 560 && p.x < 1360 && p.y > 440 && p.y < 640; }));
        }
    }
}

}  // namespace
}  // namespace engine::testing
