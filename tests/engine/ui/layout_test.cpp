/*
 * Checks the arithmetic that turns anchors, pivots, offsets and canvas scale into screen
 * rectangles. Each test sets a screen size, builds elements through the fixture and compares the
 * results with numbers worked out by hand. Except for the scrollbar, whose handle is read after
 * paint(), no frame is run: the values are expected to be right as soon as a property or the
 * screen size changes.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using UiLayout = UiFixture;

TEST_F(UiLayout, AnchoredButtonStaysInItsCornerAtEveryScreenSize) {
    // A 200x100 pause button 40 units in from the top-right corner.
    GameObject* c = canvas();
    // With the pivot at (1, 1) the offset places the element's own top-right corner. At 1280x720 k
    // is 2/3, so the right edge is at 1280 - 26.67 = 1253.33 and the width is 133.33.
    GameObject* pause = element(c, "Pause", {1, 1}, {-40, -40}, {200, 100}, {1, 1});
    struct Case {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720}, {2560, 1440}};
    for (const auto& s : sizes) {
        platform::setScreenSize(s.w, s.h);
        float k = static_cast<float>(s.h) / 1080.0f;  // 16:9 screens scale evenly
        UiRect r = pause->getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.x + r.width, s.w - 40 * k, 0.01f) << s.w;
        EXPECT_NEAR(r.y + r.height, s.h - 40 * k, 0.01f) << s.w;
        EXPECT_NEAR(r.width, 200 * k, 0.01f) << s.w;
        EXPECT_NEAR(r.height, 100 * k, 0.01f) << s.w;
    }
}

TEST_F(UiLayout, StretchedElementsFollowTheirParentAndOffsets) {
    platform::setScreenSize(1920, 1080);
    GameObject* c = canvas();
    GameObject* panel = element(c, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 400});
    GameObject* bar = element(panel, "Bar", {0, 0}, {0, 0}, {-20, 50}, {0.5f, 0});
    auto* rt = bar->getComponent<RectTransform>();
    // Set after element(), which gives both anchors the same point. Once they differ, sizeDelta is
    // added to the span between them: 800 - 20 = 780. The panel starts at (560, 340).
    rt->anchorMax = {1, 0};  // full width minus 10 each side, 50 high, on the bottom edge
    UiRect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, 560 + 10);
    EXPECT_FLOAT_EQ(r.width, 780);
    EXPECT_FLOAT_EQ(r.y, 340);
    EXPECT_FLOAT_EQ(r.height, 50);
}

TEST_F(UiLayout, WideScreensBlendWidthAndHeightScaling) {
    platform::setScreenSize(2400, 1080);  // a tall phone held sideways
    GameObject* c = canvas();
    auto* cv = c->getComponent<Canvas>();
    cv->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(cv->scaleFactor(), 1.0f);
    cv->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(cv->scaleFactor(), 1.25f);
    cv->matchWidthOrHeight = 0.5f;
    // Width scale is 2400 / 1920 = 1.25 and height scale is 1. The halfway blend is their
    // geometric mean, 1.118; a plain average, 1.125, would fail here.
    EXPECT_NEAR(cv->scaleFactor(), std::sqrt(1.25f), 1e-5f);
}

TEST_F(UiLayout, ScrollbarHandleFollowsSizeAndValue) {
    platform::setScreenSize(1920, 1080);
    GameObject* c = canvas();
    GameObject* bar = element(c, "Meter", {0.5f, 0.5f}, {0, 0}, {1000, 40});
    auto* sb = bar->addComponent<Scrollbar>();
    // Created with no size, so the 300 units measured below (0.3 of 1000) come from the scrollbar.
    GameObject* handle = element(bar, "Handle", {0, 0}, {0, 0}, {0, 0});
    handle->addComponent<Image>();
    sb->handleRect = handle->getComponent<RectTransform>();
    sb->setSize(0.3f);
    sb->value = 0;
    paint();
    UiRect r = handle->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 460, 0.01f);
    EXPECT_NEAR(r.width, 300, 0.01f);
    sb->direction = Scrollbar::Direction::RightToLeft;
    paint();
    r = handle->getComponent<RectTransform>()->screenRect();
    // The bar runs from 460 to 1460, so with the direction reversed value 0 puts the handle
    // against the right end.
    EXPECT_NEAR(r.x + r.width, 1460, 0.01f);
    // Sizes above 1 are clamped to the full bar.
    sb->setSize(7);
    EXPECT_EQ(sb->size(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
