// The interface as the renderer draws it: pixels of an offscreen frame.

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/ui/ui_art.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

constexpr Color kBackground{0, 0, 0, 1};
constexpr Color kGold = ui_art::palette::kGold;

// Compares each channel separately and ignores alpha. The default tolerance is about 15 steps of
// 255, enough to absorb rounding on the way through the framebuffer.
bool near(Color a, Color b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// Adds a camera and an offscreen renderer to the input and UI, so that tests can read real pixels.
// Rows count from the top here, unlike the pointer positions in the UI.
class UiPixels : public ::testing::Test {
protected:
    static constexpr int kW = 640, kH = 360;  // a third of the reference size

    void SetUp() override {
        platform::resetForTests();
        Input::reset();
        runtime.addSubsystem<InputSubsystem>();
        runtime.addSubsystem<UiSubsystem>();
        std::string error;
        auto surface = render::openOffscreen(kW, kH, false, error);
        // A machine without EGL skips these tests instead of failing them. The macro returns from
        // SetUp, leaving renderer and canvas null, but the test body is then not run.
        if (!surface) GTEST_SKIP() << "EGL cannot start here: " << error;
        renderer = &runtime.addSubsystem<render::Renderer>(std::move(surface));
        // readFrame() has to find the frame that was just run, so none may be left undrawn.
        renderer->setDrawEveryFrame(true);
        auto* cam = GameObject::create("Camera")->addComponent<Camera>();
        cam->clearFlags = Camera::Clear::SolidColor;
        cam->backgroundColor = kBackground;
        canvas = GameObject::create("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
    }
    void TearDown() override { Input::reset(); }

    // A 300x300-unit image (100 pixels) in the middle of the screen.
    Image* square(Color c) {
        GameObject* go = GameObject::create("Square", canvas);
        go->addComponent<RectTransform>()->sizeDelta = {300, 300};
        auto* img = go->addComponent<Image>();
        img->color = c;
        return img;
    }

    render::Image frame() {
        runtime.frame(1.0f / 60);
        render::Image img;
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer->readFrame(img));
        return img;
    }

    // Share of the pixels in a box (from the top-left) close to a colour.
    static float coverage(const render::Image& img, int x0, int y0, int x1, int y1, Color c) {
        // The right and bottom limits are excluded. Each match adds 1, and an empty box gives 0
        // rather than a division by zero.
        int hit = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) hit += near(img.pixel(x, y), c);
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
    }

    Runtime runtime;
    render::Renderer* renderer = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiPixels, QuarterRadialFillPaintsTheBottomLeftQuarter) {
    Image* img = square(kGold);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    // A quarter of the circle covers exactly one quadrant. The sampled boxes stay two pixels
    // inside each quadrant, so blended edge pixels do not count.
    img->setFillAmount(0.25f);
    render::Image f = frame();
    // The square spans pixels 270..370 across and 130..230 down; its centre is (320, 180).
    EXPECT_GT(coverage(f, 272, 182, 318, 228, kGold), 0.97f);  // bottom-left
    EXPECT_GT(coverage(f, 322, 182, 368, 228, kBackground), 0.97f);
    EXPECT_GT(coverage(f, 272, 132, 318, 178, kBackground), 0.97f);
    EXPECT_GT(coverage(f, 322, 132, 368, 178, kBackground), 0.97f);
    // The fill amount is still 0.25, now measured across: 25 of the 100 pixels, so gold ends at
    // 295 and the samples leave out the columns around it.
    img->fillMethod = Image::FillMethod::Horizontal;
    f = frame();
    EXPECT_GT(coverage(f, 271, 132, 294, 228, kGold), 0.97f);
    EXPECT_GT(coverage(f, 296, 132, 368, 228, kBackground), 0.97f);
}

TEST_F(UiPixels, RoundedPanelHasRoundCornersAndASolidMiddle) {
    Image* img = square(ui_art::palette::kPoliceBlue);
    img->sprite = ui_art::sprite("ui/rounded");
    // Sliced drawing keeps the sprite's corners at their own size while the middle stretches, so
    // the rounding stays small on this larger square.
    img->type = Image::Type::Sliced;
    render::Image f = frame();
    EXPECT_TRUE(near(f.pixel(320, 180), ui_art::palette::kPoliceBlue));
    // One pixel in from the square's corner at (270, 130).
    EXPECT_TRUE(near(f.pixel(271, 131), kBackground));                   // the very corner is cut away
    EXPECT_TRUE(near(f.pixel(320, 131), ui_art::palette::kPoliceBlue));  // the edge's middle is not
}

TEST_F(UiPixels, LabelsInEveryScriptLightUpOnlyTheirBox) {
    GameObject* go = GameObject::create("Label", canvas);
    go->addComponent<RectTransform>()->sizeDelta = {900, 150};  // 300x50 pixels in the middle
    auto* label = go->addComponent<Text>();
    label->font = assets::load<Font>("fonts/international");
    label->fontSize = 90;
    for (const char* text : {"Busted!", "警车", "パトカー", "नमस्ते"}) {
        label->text = text;
        render::Image f = frame();
        // Counts whatever is not background, so the blended edges of thin strokes count as ink
        // too. The box has 15000 pixels, and more than 300 of them must be lit.
        float inside = 1.0f - coverage(f, 170, 155, 470, 205, kBackground);
        EXPECT_GT(inside, 0.02f) << text;
        // Must be exact: a single lit pixel in the top 150 rows fails. The box starts at row 155.
        EXPECT_EQ(coverage(f, 0, 0, kW, 150, kBackground), 1.0f) << text;  // nothing above the box
    }
}

TEST_F(UiPixels, HigherCanvasAndBusySpinnerDrawOnTop) {
    square(ui_art::palette::kPoliceRed);
    GameObject* top = GameObject::create("Dialog");
    top->addComponent<RectTransform>();
    top->addComponent<Canvas>()->sortingOrder = 3;
    GameObject* d = GameObject::create("Panel", top);
    // 150 units are 50 pixels, so the blue panel covers 295 to 345 across and the point (280, 140)
    // still shows the red square.
    d->addComponent<RectTransform>()->sizeDelta = {150, 150};
    d->addComponent<Image>()->color = ui_art::palette::kPoliceBlue;
    top->transform().setSiblingIndex(0);  // first in the hierarchy, still on top
    render::Image f = frame();
    EXPECT_TRUE(near(f.pixel(320, 180), ui_art::palette::kPoliceBlue));
    EXPECT_TRUE(near(f.pixel(280, 140), ui_art::palette::kPoliceRed));

    platform::startBusyIndicator();
    f = frame();
    // White dots on a ring around the middle, over both canvases.
    float white = 1.0f - coverage(f, 280, 140, 360, 220, ui_art::palette::kPoliceBlue) -
                  coverage(f, 280, 140, 360, 220, ui_art::palette::kPoliceRed);
    EXPECT_GT(white, 0.03f);
    // TearDown resets only the input, and the indicator is platform state.
    platform::stopBusyIndicator();
}

}  // namespace
}  // namespace engine::testing
