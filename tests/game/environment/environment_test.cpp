// The scene switches that follow the player's choices and the device: the
// city's material by map, the sky, sun shadows by graphics level, the hidden
// pointer and the frame-rate window.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/gui.h"
#include "game/environment/FPS.h"
#include "game/environment/MouseLock.h"
#include "game/environment/SeasonChangeScriptt.h"
#include "game/environment/SetShadowSettt.h"
#include "game/environment/SkyboxChangeScriptt.h"
#include "game/state/keys.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Prefs;

// Each test builds a small scene in code, sets a preference or an authored value, lets the
// component act by enabling it or running a frame, and then checks what it left behind.
// EnvironmentTest supplies a preference store and a runtime, while FpsWindow loads a scene holding
// one FPS component and steps it with a chosen frame time. The sky, the pointer handler and the
// time scale live outside the scene, so a test that changes one puts it back.
constexpr float kFrame = 1.0f / 60.0f;

// Every call makes a new object, so two materials of the same name differ as pointers. The tests
// therefore mostly compare the path, which carries the name.
engine::AssetRef<engine::Material> material(const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->path = name;
    return m;
}

// Members are built in order and destroyed in reverse, so the preference store exists before the
// runtime and outlives it.
struct EnvironmentTest : ::testing::Test {
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    void SetUp() override {
        rt.loadSceneNow("city", [](engine::Scene&) {});
    }
};

TEST_F(EnvironmentTest, SeasonChangeGivesTheRendererTheMaterialOfTheChosenMap) {
    struct Row {
        int season;
        const char* material;
    };
    // Only 0, 1 and 2 pick a material. Season 3, -1 and 9 must leave the renderer with the one it
    // was authored with.
    const Row rows[] = {{0, "day"}, {1, "night"}, {2, "snow"}, {3, "authored"}, {-1, "authored"}, {9, "authored"}};
    for (const Row& r : rows) {
        Prefs::setInt(keys::SeasonDB, r.season);
        GameObject* city = GameObject::create("City");
        // The city stays inactive while its materials are filled in, so the switch runs at
        // setActive(true) with all three in place.
        city->setActive(false);
        auto* renderer = city->addComponent<engine::MeshRenderer>();
        renderer->material = material("authored");
        auto* season = city->addComponent<SeasonChangeScriptt>();
        season->DayMat = material("day");
        season->NightMat = material("night");
        season->SnowMat = material("snow");
        city->setActive(true);
        EXPECT_EQ(renderer->material->path, r.material) << "SeasonDB " << r.season;
    }
}

TEST_F(EnvironmentTest, SeasonChangeAppliesAgainEachTimeItIsEnabled) {
    Prefs::setInt(keys::SeasonDB, 0);
    GameObject* city = GameObject::create("City");
    auto* renderer = city->addComponent<engine::MeshRenderer>();
    auto* season = city->addComponent<SeasonChangeScriptt>();
    season->DayMat = material("day");
    season->SnowMat = material("snow");
    // The component was added to an active object before its materials were set, so it is turned
    // off and on to get a run that has them.
    season->setEnabled(false);
    season->setEnabled(true);
    EXPECT_EQ(renderer->material->path, "day");
    Prefs::setInt(keys::SeasonDB, 2);
    season->setEnabled(false);
    season->setEnabled(true);
    EXPECT_EQ(renderer->material->path, "snow");
}

TEST_F(EnvironmentTest, SkyboxChangeSetsTheScenesSkyEachTimeItIsEnabled) {
    GameObject* sky = GameObject::create("Sky");
    sky->setActive(false);
    auto* change = sky->addComponent<SkyboxChangeScriptt>();
    change->SkyboxMatt = material("night sky");
    sky->setActive(true);
    EXPECT_EQ(engine::render_settings::skybox(), change->SkyboxMatt);
    // Another sky is put in between. Without it, the last check would pass even if only the first
    // enabling had any effect.
    engine::render_settings::setSkybox(material("day sky"));
    sky->setActive(false);
    sky->setActive(true);
    EXPECT_EQ(engine::render_settings::skybox()->path, "night sky");
    // The sky is global render state, so it is cleared to keep it from reaching a later test.
    engine::render_settings::setSkybox(nullptr);
}

TEST_F(EnvironmentTest, ShadowsFollowTheGraphicsLevel) {
    struct Row {
        int graphics;  // -1: never set
        engine::LightShadows authored, want;
    };
    using S = engine::LightShadows;
    // In each row the authored shadows differ from the wanted ones, so a component that did
    // nothing would fail. Levels 2 and 3 give hard shadows; 0, 1, the unknown 7 and an unset level
    // give none.
    const Row rows[] = {{0, S::Hard, S::None}, {1, S::Soft, S::None}, {2, S::None, S::Hard},
                        {3, S::None, S::Hard}, {7, S::Hard, S::None}, {-1, S::Hard, S::None}};
    for (const Row& r : rows) {
        // A new store for each row keeps the last row truly unset; otherwise it would read the 7
        // written by the row before it.
        engine::ScopedPrefsStore fresh;
        if (r.graphics >= 0) Prefs::setInt(keys::GraphicSet, r.graphics);
        auto* sun = GameObject::create("Sun")->addComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        sun->shadows = r.authored;
        GameObject::create("Shadows")->addComponent<SetShadowSettt>()->DirectinlaLighttt = sun;
        rt.frame(kFrame);
        EXPECT_EQ(sun->shadows, r.want) << "GraphicSet " << r.graphics;
    }
}

TEST_F(EnvironmentTest, ShadowSettingWithoutALightDoesNothing) {
    GameObject::create("Shadows")->addComponent<SetShadowSettt>();
    // Level 3 would turn shadows on, so the frame has a reason to use the light that was not
    // assigned. The test passes by getting through that frame.
    Prefs::setInt(keys::GraphicSet, 3);
    rt.frame(kFrame);
    SUCCEED();
}

TEST_F(EnvironmentTest, MouseLockHidesThePointerEveryFrame) {
    std::vector<bool> shown;
    engine::platform::setCursorHandler([&](bool visible) { shown.push_back(visible); });
    GameObject::create("Lock")->addComponent<MouseLock>();
    rt.frame(kFrame);
    EXPECT_FALSE(engine::platform::cursorVisible());
    engine::platform::setCursorVisible(true);  // something showed it
    rt.frame(kFrame);
    EXPECT_FALSE(engine::platform::cursorVisible());
    // The last three entries are the first frame's hide, the test's own show and the second
    // frame's hide. A component that hid the pointer only once would leave the final entry out.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    // The handler holds a reference to the local vector, so it must be removed before the test
    // returns.
    engine::platform::setCursorHandler(nullptr);
    engine::platform::resetForTests();
}

TEST(FPS, ReadingsAreColouredByBand) {
    struct Row {
        float fps;
        engine::Color want;
    };
    // The rows sit on the band edges: 30 and above is green, between 10 and 30 is red, and exactly
    // 10 or less is yellow.
    const Row rows[] = {{120, engine::Color::green()}, {30, engine::Color::green()},  {29.9f, engine::Color::red()},
                        {10.1f, engine::Color::red()}, {10, engine::Color::yellow()}, {0, engine::Color::yellow()}};
    for (const Row& r : rows) EXPECT_EQ(FPS::readingColor(r.fps), r.want) << r.fps;
}

TEST(FPS, ReadingsAreFixedPointWithTheirDecimalsClamped) {
    struct Row {
        float fps;
        int decimals;
        const char* want;
    };
    // Decimals are held to 0 through 10: -4 acts as 0 and 25 as 10. With no decimals, the exact
    // tie 12.5 comes out as 12, not 13.
    const Row rows[] = {
        {59.84f, 1, "59.8"}, {59.86f, 0, "60"}, {7.126f, 2, "7.13"}, {12.5f, -4, "12"}, {1.5f, 25, "1.5000000000"}};
    for (const Row& r : rows) EXPECT_EQ(FPS::formatReading(r.fps, r.decimals), r.want) << r.decimals;
}

struct FpsWindow : ::testing::Test {
    engine::Runtime rt;
    FPS* fps = nullptr;
    void SetUp() override {
        rt.loadSceneNow("hud", [this](engine::Scene&) { fps = GameObject::create("FPS")->addComponent<FPS>(); });
    }
    // Done here so that time runs again even when an assertion ends a test while it is paused.
    void TearDown() override { engine::Time::setTimeScale(1); }
    // Starting a new GUI frame before each step leaves only the latest step's labels to inspect.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine::gui::beginFrame();
            rt.frame(dt);
        }
    }
};

TEST_F(FpsWindow, FirstReadsZeroThenTheAverageFrameRateOfEachPeriod) {
    frames(1);
    EXPECT_EQ(fps->sFPS, "0.0");
    EXPECT_EQ(fps->color, engine::Color::yellow());
    frames(31);
    EXPECT_EQ(fps->sFPS, "60.0");
    EXPECT_EQ(fps->color, engine::Color::green());
    // These 24 frames last 1.2 s, long enough for a reading that mixes both speeds to pass and for
    // one made of slow frames alone to follow.
    frames(24, 1.0f / 20);  // a whole reading period at 20 frames a second
    EXPECT_EQ(fps->sFPS, "20.0");
    EXPECT_EQ(fps->color, engine::Color::red());
}

TEST_F(FpsWindow, TheReadingFreezesWhilePausedAndComesOutLowAfterwards) {
    frames(61);
    const std::string before = fps->sFPS;
    EXPECT_EQ(before, "60.0");
    engine::Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(fps->sFPS, before);
    EXPECT_GE(fps->frames, 120) << "paused frames still count";
    engine::Time::setTimeScale(1);
    frames(31);
    // The first reading after the pause shares its time with the paused frames.
    const float after = std::stof(fps->sFPS);
    // The running frames are at 60, but the 120 paused ones add to the count without adding speed.
    // About 30 running frames in a count of 150 average to roughly 12.
    EXPECT_LT(after, 30);
    EXPECT_GT(after, 0);
    // Another half second gives a period with no paused frames in it, so the reading recovers by
    // itself.
    frames(31);
    EXPECT_EQ(fps->sFPS, "60.0");
}

TEST_F(FpsWindow, DrawsItsLabelInTheWindowInTheReadingsColour) {
    frames(31);
    fps->startRect = {40, 60, 90, 30};
    frames(1);
    const auto& labels = engine::gui::drawnLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "60.0 FPS");
    EXPECT_EQ(labels[0].color, engine::Color::green());
    EXPECT_EQ(labels[0].rect.x, 40);
    EXPECT_EQ(labels[0].rect.width, 90);
    EXPECT_EQ(fps->style.alignment, engine::TextAnchor::MiddleCenter);
    // With colour updates off the label is drawn white, although the reading of 60 is still in the
    // green band.
    fps->updateColor = false;
    frames(1);
    EXPECT_EQ(engine::gui::drawnLabels()[0].color, engine::Color::white());
}

}  // namespace
}  // namespace game::test
