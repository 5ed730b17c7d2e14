/*
 * Runs the immediate-mode GUI and the busy indicator and checks what they record and draw. A
 * component's onGui is called during a frame, its window and label calls are recorded, and paint()
 * then turns them into batches. GUI rectangles have their origin at the top left, while the mouse
 * and the drawn vertices count y from the bottom, so the tests convert with 720 - y.
 */
#include "engine/ui/gui.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A draggable counter window like the frame-rate overlay.
struct Overlay : Component {
    gui::Rect rect{10, 10, 75, 50};
    Color tint = Color::green();
    void onGui() override {
        gui::setColor(tint);
        gui::Style s = gui::labelStyle();
        s.alignment = TextAnchor::MiddleCenter;
        // The returned rectangle is stored and passed in again next frame, which is how a drag
        // lasts. The body captures s by reference, so it has to run before onGui returns.
        rect = gui::window(
            0, rect,
            [&](int) {
                gui::label({0, 0, rect.width, rect.height}, "59.8 FPS", s);
                // The grab area is far larger than the window, so the whole window can be dragged.
                gui::dragWindow({0, 0, 100000, 100000});
            },
            "");
    }
};

using Gui = UiFixture;

TEST_F(Gui, WindowLabelsAreRecordedInScreenCoordinatesWithTheGuiColour) {
    auto* o = GameObject::create("Fps")->addComponent<Overlay>();
    o->rect = {100, 50, 75, 50};
    frame();
    ASSERT_EQ(gui::drawnLabels().size(), 1u);
    const auto& l = gui::drawnLabels()[0];
    EXPECT_EQ(l.text, "59.8 FPS");
    // The label is at (0, 0) inside the window, so its recorded position is the window's own
    // corner.
    EXPECT_EQ(l.rect, (gui::Rect{100, 50, 75, 50}));
    EXPECT_EQ(l.color, Color::green());
    // Drawn in the next rendered frame, near the top of the screen (y up there).
    const auto& b = paint();
    ASSERT_GE(b.size(), 2u);  // the window's panel, then the glyphs
    for (const auto& v : b.back().vertices) {
        // The window covers 50 to 100 from the top, which is 620 to 670 from the bottom.
        EXPECT_GT(v.position.y, 720 - 100);
        EXPECT_EQ(v.color, Color::green());
    }
    o->setEnabled(false);
    // The list is rebuilt each frame, so one frame with the overlay disabled empties it.
    frame();
    EXPECT_TRUE(gui::drawnLabels().empty());
}

TEST_F(Gui, DraggingMovesTheWindowWithThePointer) {
    auto* o = GameObject::create("Fps")->addComponent<Overlay>();
    Vec2 inside{40, 720 - 30};  // mouse coordinates: origin bottom-left
    press(inside);
    Input::setMousePosition(inside + Vec2{200, -100});
    frame();
    // Mouse y falls by 100, so GUI y grows by 100: (10, 10) becomes (210, 110).
    EXPECT_EQ(o->rect, (gui::Rect{210, 110, 75, 50}));
    release(inside + Vec2{200, -100});
    Input::setMousePosition({600, 100});
    frame();
    EXPECT_EQ(o->rect, (gui::Rect{210, 110, 75, 50}));  // let go: it stays
    press({5, 5});                                      // a press outside does not pick it up
    Input::setMousePosition({300, 300});
    frame();
    EXPECT_EQ(o->rect, (gui::Rect{210, 110, 75, 50}));
}

TEST_F(Gui, BusyIndicatorSpinsAboveEverythingInItsStyle) {
    // Gives the horizontal spread of the indicator's vertices. With nothing drawn, lo and hi keep
    // their starting values, so that case returns 0 instead of a huge negative width.
    auto extent = [] {
        draw2d::clear();
        paintBusyIndicator();
        float lo = 1e9f, hi = -1e9f;
        for (const auto& b : draw2d::batches())
            for (const auto& v : b.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
        return draw2d::batches().empty() ? 0.0f : hi - lo;
    };
    EXPECT_EQ(extent(), 0.0f);
    platform::startBusyIndicator();
    float large = extent();
    platform::setBusyIndicatorStyle(BusyIndicatorStyle::Small);
    float small = extent();
    EXPECT_GT(large, 0);
    EXPECT_LT(small, large * 0.75f);
    // extent() clears only at its start, so the batches of the small indicator are still there to
    // inspect.
    ASSERT_EQ(draw2d::batches().size(), 1u);
    EXPECT_EQ(draw2d::batches()[0].indices.size(), 12u * 6u);
    platform::stopBusyIndicator();
    EXPECT_EQ(extent(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
