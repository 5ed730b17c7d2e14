// The developer screenshot key: names from the screen size and a number that
// carries on from one run of the game to the next.

#include <gtest/gtest.h>
#include <limits>

#include "../../engine/prefs/prefs_test_support.h"
#include "engine/prefs/prefs_subsystem.h"
#include "game/services/takeScreenShot.h"
#include "services_fixture.h"

namespace services_test {
namespace {

// Plays separate runs of the game over one temporary data directory, so the screenshot number can
// pass from one run to the next only through the saved preferences. Each run builds its own
// runtime and scene, while the captured paths pile up in the fixture across runs. The second test
// works on a scoped store instead and checks only how the number advances.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override { resetServices(); }
    void TearDown() override { engine::Input::reset(); }

    // One run of the game on the data directory: G pressed `presses` times.
    void runWithPresses(int presses, int width, int height) {
        engine::Runtime rt;
        rt.addSubsystem<engine::InputSubsystem>();
        engine::installPrefs(rt, dir_.path());
        engine::platform::setScreenSize(width, height);
        engine::platform::setScreenshotDirectory(dir_.file("screenshots"));
        // Records the requested path and reports success without writing an image.
        engine::platform::setScreenCapture([this](const std::string& path) {
            captured_.push_back(path);
            return true;
        });
        rt.loadSceneNow(
            "menu", [&](engine::Scene&) { shot_ = GameObject::create("Dev")->addComponent<game::takeScreenShot>(); });
        rt.frame(kFrame);
        for (int i = 0; i < presses; ++i) {
            engine::Input::setKeyHeld("G", true);
            rt.frame(kFrame);
            rt.frame(kFrame);  // held: no second screenshot
            // A frame with the key up lets the next pass count as a new press.
            engine::Input::setKeyHeld("G", false);
            rt.frame(kFrame);
        }
        // Copied before shutdown, because the component belongs to this run's scene.
        resolution_ = shot_->resolution;
        rt.shutdown();
    }

    prefs_test::TempDir dir_;
    std::vector<std::string> captured_;
    game::takeScreenShot* shot_ = nullptr;
    std::string resolution_;
};

TEST_F(Screenshots, NumbersCarryOnAcrossRuns) {
    runWithPresses(2, 1920, 1080);
    EXPECT_EQ(resolution_, "1920X1080");
    runWithPresses(1, 1280, 720);
    EXPECT_EQ(resolution_, "1280X720");
    const std::string folder = dir_.file("screenshots") + "/";
    EXPECT_EQ(captured_,
              (std::vector<std::string>{folder + "ScreenShot-1920X1080-0.png", folder + "ScreenShot-1920X1080-1.png",
                                        folder + "ScreenShot-1280X720-2.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Numbers 0, 1 and 2 were used, so the saved value is the next free one.
    EXPECT_EQ(prefs_test::diskInt(dir_.file("prefs.db"), "number"), 3);
}

TEST_F(Screenshots, TheNumberMovesOnEvenWhenNothingCanBeCapturedAndStopsAtTheTop) {
    constexpr int top = std::numeric_limits<int>::max();
    // From 41 the number goes to 42; at the largest int it stays put, since adding one would
    // overflow.
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{41, 42}, {top - 1, top}, {top, top}}) {
        engine::ScopedPrefsStore prefs;
        engine::Runtime rt;
        rt.addSubsystem<engine::InputSubsystem>();
        rt.loadSceneNow("menu",
                        [](engine::Scene&) { GameObject::create("Dev")->addComponent<game::takeScreenShot>(); });
        // Set after the component is created, so the press must work from the stored value, not
        // one read at creation.
        Prefs::setInt(keys::number, before);
        engine::Input::setKeyHeld("G", true);
        rt.frame(kFrame);
        engine::Input::setKeyHeld("G", false);
        rt.frame(kFrame);
        EXPECT_EQ(Prefs::getInt(keys::number), after) << "from " << before;
    }
}

}  // namespace
}  // namespace services_test
