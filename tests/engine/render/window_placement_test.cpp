/*
 * Checks how a saved window size and place are fitted to the displays, written to a file and read
 * back, and used again when a window opens. The first test is arithmetic on rectangles, the next
 * two go through a file in a temporary directory, and the last opens windows and drives them with
 * a key event. In that last test the placement file carries the state from one window to the next,
 * so the order of save, close and reopen matters.
 */
#include "engine/render/window_placement.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/gl/driver_allocations.h"
#include "engine/render/surface.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::render {
namespace {

// One row: the placement as it was saved and what must come out. An empty {} for x or y means that
// no place is known, which is different from 0.
struct FitCase {
    const char* what;
    WindowPlacement saved;
    WindowPlacement expected;
};

TEST(WindowPlacement, FitsTheDisplaysThereAreNow) {
    // A laptop panel with a top bar, and a larger monitor to its right.
    const std::vector<ScreenRect> displays = {{0, 28, 1366, 740}, {1366, 0, 2560, 1440}};
    // The size is settled before the place. On the first display an 800 wide window may start no
    // further right than 1366 - 800 = 566, and no higher than the bar's lower edge at 28, so (900,
    // -50) becomes (566, 28). A 3000x2000 window at x 1500 is first cut to 2560x1440 and then fits
    // the second display only at its corner, (1366, 0).
    const FitCase cases[] = {
        {"fits as it was", {800, 600, 100, 120, false, false}, {800, 600, 100, 120, false, false}},
        {"no place: the system centres it", {800, 600, {}, {}, true, false}, {800, 600, {}, {}, true, false}},
        {"larger than its display: cut to it", {3000, 2000, {}, {}, false, false}, {1366, 740, {}, {}, false, false}},
        {"stays on the second display", {1920, 1080, 1500, 100, false, true}, {1920, 1080, 1500, 100, false, true}},
        {"hanging off the edge: moved on", {800, 600, 900, -50, false, false}, {800, 600, 566, 28, false, false}},
        {"on a display that is gone: the first one, centred",
         {800, 600, 5000, 3000, false, false},
         {800, 600, {}, {}, false, false}},
        {"too large for the second display: cut to it, moved onto it",
         {3000, 2000, 1500, 0, false, false},
         {2560, 1440, 1366, 0, false, false}},
        {"a tiny window grows to the smallest size",
         {10, 10, 50, 50, false, false},
         {kMinWindowSide, kMinWindowSide, 50, 50, false, false}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement got = fitToDisplays(c.saved, displays);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
        EXPECT_EQ(got.maximized, c.expected.maximized);
    }
    // Nothing known about the displays: the size stays, the place goes.
    WindowPlacement blind = fitToDisplays({900, 700, 10, 10, false, false}, {});
    // With an empty list there is nothing to cut the size against, and a kept place could lie off
    // every screen.
    EXPECT_EQ(blind.width, 900);
    EXPECT_FALSE(blind.x.has_value());
}

TEST(WindowPlacement, SavedFileReadsBackAndAReplacedOneToo) {
    prefs_test::TempDir dir;
    const std::string file = dir.file("window.json");
    // A file that does not exist yet gives an empty result, as on a first start.
    EXPECT_FALSE(loadWindowPlacement(file).has_value());
    ASSERT_TRUE(saveWindowPlacement(file, {1024, 640, 40, 60, true, false}));
    // The second save goes over an existing file, and differs from the first in every value but
    // fullscreen, so stale data would show below.
    ASSERT_TRUE(saveWindowPlacement(file, {1100, 700, -1200, 30, true, true}));
    auto back = loadWindowPlacement(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 1100);
    EXPECT_EQ(back->height, 700);
    EXPECT_EQ(back->x, -1200);  // a display left of the primary one
    EXPECT_EQ(back->y, 30);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_TRUE(back->maximized);
    // Nothing may be left under the ".new" name beside the file once a save has succeeded.
    EXPECT_FALSE(std::ifstream(file + ".new").good());

    // Written by a system that tells no place: none is read back.
    ASSERT_TRUE(saveWindowPlacement(file, {800, 600, {}, {}, false, false}));
    EXPECT_FALSE(loadWindowPlacement(file)->x.has_value());
}

TEST(WindowPlacement, ADamagedFileIsNamedAndIgnored) {
    log::setEcho(false);
    prefs_test::TempDir dir;
    const std::string file = dir.file("window.json");
    // One bad value refuses the whole file, even when the rest could be used. The "whole number"
    // message also covers the range: -600 and 99999 are whole, yet refused as a height.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"width\": 800, \"height\": 6", "not a JSON object"},
        {"[800, 600]", "not a JSON object"},
        {"{\"width\": \"800\"}", "\"width\" is not a whole number"},
        {"{\"width\": 800, \"height\": -600}", "\"height\" is not a whole number"},
        {"{\"width\": 800, \"height\": 99999}", "\"height\" is not a whole number"},
        {"{\"x\": 1.5, \"y\": 2}", "\"x\" is not a screen coordinate"},
        {"{\"fullscreen\": 1}", "\"fullscreen\" is not true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file, std::ios::trunc) << c.text;
        // Two rows share the same fault text, so a line left from the row before could satisfy the
        // check below.
        log::clearRecord();
        EXPECT_FALSE(loadWindowPlacement(file).has_value());
        EXPECT_TRUE(log::contains(file + ": " + c.fault));
    }
    // Keys it does not know are left alone, and a missing key keeps its default.
    std::ofstream(file, std::ios::trunc) << "{\"height\": 500, \"monitor\": \"left\"}";
    auto partial = loadWindowPlacement(file);
    ASSERT_TRUE(partial.has_value());
    // The file names no width, so the default of 1280 stands beside the 500 that was read.
    EXPECT_EQ(partial->width, 1280);
    EXPECT_EQ(partial->height, 500);
    EXPECT_FALSE(partial->fullscreen);
}

// The window itself, on SDL's offscreen driver: F11 switches to fullscreen and
// the next window opens fullscreen, coming back to the size it had.

void pressF11() {
    // Zeroed first, as only the type and the key symbol are filled in. The event just waits in
    // SDL's queue; the switch happens when the test calls pollEvents().
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    SDL_PumpEvents();
}

TEST(WindowPlacement, TheFullscreenKeyIsRememberedWithTheWindowedSize) {
    // Declared before both windows, so it is destroyed after them.
    [[maybe_unused]] gl::DriverAllocations driver;  // the window's GL driver is not ours to leak-check
    prefs_test::TempDir dir;
    const std::string file = dir.file("window.json");
    std::string error;
    {
        auto window = openWindow({.width = 400, .height = 300, .placementFile = file, .sizeGiven = true}, error);
        if (!window) GTEST_SKIP() << "no window here: " << error;
        // The saved width must stay 400 although the window now fills the screen: the windowed
        // size is what is worth remembering.
        pressF11();
        window->pollEvents();
        auto saved = loadWindowPlacement(file);
        ASSERT_TRUE(saved.has_value()) << "the switch is saved when it happens";
        EXPECT_TRUE(saved->fullscreen);
        EXPECT_EQ(saved->width, 400);
    }
    {
        // No sizeGiven here, so the placement in the file goes before the 1280x720 asked for. The
        // first window is already closed by the end of its block.
        auto window = openWindow({.width = 1280, .height = 720, .placementFile = file}, error);
        ASSERT_TRUE(window) << error;
        int w = 0, h = 0;
        window->drawableSize(w, h);
        EXPECT_GT(w, 400) << "fullscreen again";
        pressF11();
        window->pollEvents();
    }
    auto back = loadWindowPlacement(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->fullscreen);
    // Leaving fullscreen gives back 400x300 from the first window, neither the screen's size nor
    // the 1280x720 of the second request.
    EXPECT_EQ(back->width, 400);
    EXPECT_EQ(back->height, 300);
}

}  // namespace
}  // namespace engine::render
