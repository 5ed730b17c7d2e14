// The level controller's buttons: resume, restart, menu, controls panel,
// siren and drift music, the rate panel and the destruction reset point.

#include "engine/core/registry.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/services/ServiceSettings.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::MobileControlType;
using engine::Time;

using LevelButtons = LevelTest;

// The tests choose a mode and level, load the fixture scene, usually run one frame so that the
// level starts, and then call a button's handler directly or by its name. Results are read from
// preferences, the time scale, the active objects, the logged events and the count of one-shot
// sounds on the GameManager object. A handler that loads a scene takes effect on the next frame,
// so the old scene is checked before that frame and the new one after it.
int clicks(const LevelScene& s) { return s["GameManager"]->getComponent<engine::AudioSource>()->oneShotCount(); }

TEST_F(LevelButtons, ResumeRunsTheLevelAgainWithAClick) {
    // Only the exact text "True" turns the click on; lower-case "true" counts as off, just like
    // "False".
    for (const char* sound : {"True", "False", "true"}) {
        Prefs::setString(keys::Sound_Status, sound);
        choose(0, 2);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        s.gm->PauseClick();
        rt_.frame(kFrame);
        s.gm->Resume();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(s.gm->isALreadyPaused);
        EXPECT_FALSE(s.ads->bannerVisible());
        EXPECT_FALSE(s.banner->bannerVisible());
        EXPECT_FALSE(engine::AudioListener::paused());
        EXPECT_TRUE(s.active("GamePlayButtons"));
        EXPECT_TRUE(s.active("ControlsButtons"));
        EXPECT_FALSE(s.active("PauseDialogue"));
        EXPECT_EQ(playEvents().back(), "A_ChaseMode_Resume_2");
        EXPECT_EQ(clicks(s), std::string(sound) == "True" ? 1 : 0) << sound;
        // One more frame shows that nothing left over from the pause stops time again after
        // Resume.
        rt_.frame(kFrame);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(LevelButtons, RestartFromPauseReloadsWithTimeAndAudioRunning) {
    LevelScene latest;
    // The build list writes each scene it builds into latest. That is how the test reaches the
    // reloaded level, since s still describes the one before the restart.
    setFixtureBuildList(rt_, &latest);
    choose(3, 5);
    LevelScene s = loadLevel(rt_, 3);
    rt_.frame(kFrame);
    s.gm->PauseClick();
    // No frame runs between the pause and the restart, so the restart must also cope with a pause
    // that has only just begun.
    s.gm->RestartLevel();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(s.active("LoadingPanel"));
    EXPECT_EQ(playEvents().back(), "D_DestructionMode_restart_5");
    EXPECT_EQ(clicks(s), 1);
    EXPECT_TRUE(engine::AudioListener::paused());  // until the new level starts
    rt_.frame(kFrame);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 3);
    ASSERT_NE(latest.gm, nullptr);
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_FALSE(latest.gm->isALreadyPaused);
    EXPECT_FALSE(latest.ads->bannerVisible());
    run(rt_, 1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Level 5 of this mode starts with 420 s, and one second has been run. Had the pause survived
    // the reload, the timer would still be near 420 and fail here.
    EXPECT_NEAR(latest.gm->timer, 420.0f - 1.0f, 0.05f);
}

TEST_F(LevelButtons, MainMenuLoadsTheMenuScene) {
    LevelScene latest;
    setFixtureBuildList(rt_, &latest);
    choose(1, 4);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.gm->PauseClick();
    s.gm->MainMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(s.active("LoadingPanel"));
    EXPECT_FALSE(s.ads->bannerVisible());
    EXPECT_EQ(playEvents().back(), "B_DriftMode_MenuClick_4");
    EXPECT_TRUE(engine::platform::busyIndicatorRunning());
    rt_.frame(kFrame);
    // In the build list, index 1 is the menu; the levels in these tests load at 2 or 3.
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 1);
}

TEST_F(LevelButtons, ControlsPanelChoices) {
    const struct {
        const char* handler;
        MobileControlType type;
        int counter;
        const char* marked;
    } rows[] = {
        {"Controls_Arrows", MobileControlType::TouchScreen, 0, "ArrowImg"},
        {"Controls_Steering", MobileControlType::SteeringWheel, 1, "SteerImg"},
        {"Controls_Tilt", MobileControlType::Gyro, 2, "TiltImg"},
        {"Controls_Joystick", MobileControlType::Joystick, 3, "JoystickImg"},
    };
    choose(0, 2);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    for (const auto& row : rows) {
        // The panel is opened anew for each row, so that every choice has an open panel to close.
        s.gm->callMethod("Controls_SelectBtn");
        EXPECT_TRUE(s.active("ControlsSelectPanel"));
        ASSERT_TRUE(s.gm->callMethod(row.handler));
        EXPECT_EQ(engine::vehicle_settings::controlType(), row.type) << row.handler;
        EXPECT_EQ(s.gm->ControlsCounter, row.counter);
        EXPECT_EQ(Prefs::getInt(keys::ControlSelect), row.counter);
        EXPECT_FALSE(s.active("ControlsSelectPanel"));
        // All four images are checked, because a choice must also take the mark off the one chosen
        // before it.
        for (const char* image : {"ArrowImg", "SteerImg", "TiltImg", "JoystickImg"})
            EXPECT_EQ(s[image]->getComponent<engine::Image>()->sprite,
                      std::string(image) == row.marked ? s.selected : s.unselected)
                << row.handler << " " << image;
    }
    EXPECT_EQ(clicks(s), 0);  // the choices make no sound; the three select buttons do
    for (const char* h : {"SteeringControlSelect", "TiltControlSelect", "TouchControlSelect"}) s.gm->callMethod(h);
    EXPECT_EQ(clicks(s), 3);

    // A counter outside 0..3 counts as the arrows.
    s.gm->ControlsCounter = 9;
    // The joystick was the last choice, with 3 stored, so falling back to the arrows has to change
    // both the stored value and the marked image.
    s.gm->ControlsSelection();
    EXPECT_EQ(Prefs::getInt(keys::ControlSelect), 0);
    EXPECT_EQ(s["ArrowImg"]->getComponent<engine::Image>()->sprite, s.selected);

    // The next level start applies the joystick chosen here.
    s.gm->Controls_Joystick();
    // The live setting is moved away from the joystick first. Finding the joystick after the load
    // then proves that the level start took it from the stored choice.
    engine::vehicle_settings::setControlType(MobileControlType::TouchScreen);
    loadLevel(rt_);
    rt_.frame(kFrame);
    EXPECT_EQ(engine::vehicle_settings::controlType(), MobileControlType::Joystick);
}

TEST_F(LevelButtons, SirenAndDriftMusicSwitches) {
    choose(0, 2);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.gm->Siren_OffClick();
    // The stored flag is inverted: 1 means switched off and 0 means on, so a player with no stored
    // value hears the siren. The drift music key works the same way.
    EXPECT_EQ(Prefs::getInt(keys::SirenDB), 1);
    EXPECT_FALSE(s.active("Siren"));
    EXPECT_FALSE(s.active("SirenONBtn"));
    EXPECT_TRUE(s.active("SirenOFFBtn"));
    s.gm->DriftBG_OffClick();
    EXPECT_EQ(Prefs::getInt(keys::DriftMusicDB), 1);
    EXPECT_FALSE(s.active("DriftBGMusicc"));
    EXPECT_FALSE(s.active("DriftBGONBtn"));
    EXPECT_TRUE(s.active("DriftBGOFFBtn"));
    EXPECT_EQ(clicks(s), 2);

    // The next level starts with the siren silent and the OFF button shown.
    LevelScene next = loadLevel(rt_);
    rt_.frame(kFrame);
    EXPECT_FALSE(next.active("Siren"));
    EXPECT_TRUE(next.active("SirenOFFBtn"));
    // Both switches were stored as off by the previous scene, so turning them on here has to
    // change the preferences as well as the objects.
    next.gm->Siren_ONClick();
    next.gm->DriftBG_ONClick();
    EXPECT_EQ(Prefs::getInt(keys::SirenDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::DriftMusicDB), 0);
    for (const char* on : {"Siren", "SirenONBtn", "DriftBGMusicc", "DriftBGONBtn"}) EXPECT_TRUE(next.active(on)) << on;
    for (const char* off : {"SirenOFFBtn", "DriftBGOFFBtn"}) EXPECT_FALSE(next.active(off)) << off;
}

TEST_F(LevelButtons, RatePanelButtons) {
    using engine::PlatformKind;
    game::service_settings::set("GameStorePageUrl.android", "market://details?id=test.pursuit");
    game::service_settings::set("GameStorePageUrl.iphone", "itms-apps://store.test/app/pursuit");
    const struct {
        PlatformKind platform;
        const char* opened;
    } rows[] = {{PlatformKind::Android, "market://details?id=test.pursuit"},
                {PlatformKind::IPhone, "itms-apps://store.test/app/pursuit"},
                {PlatformKind::Desktop, nullptr}};
    for (const auto& row : rows) {
        // Clearing the platform state empties the list of opened pages, so the comparison at the
        // end of a row sees only what that row opened.
        engine::platform::resetForTests();
        engine::platform::setKind(row.platform);
        Prefs::setInt(keys::RateusDB, 0);
        choose(0, 2);
        LevelScene s = loadLevel(rt_);
        s.objects["RateusPanel"]->setActive(true);
        // The cross only closes the panel. The key stays 0, so the player has not been marked as
        // having rated, and the 1 found further down can only come from the rate button.
        s.gm->RateusPanel_Cross_Btn_Click();
        EXPECT_FALSE(s.active("RateusPanel"));
        EXPECT_EQ(Prefs::getInt(keys::RateusDB), 0);
        s.objects["RateusPanel"]->setActive(true);
        s.gm->RateusPanelBtn_Click();
        EXPECT_FALSE(s.active("RateusPanel"));
        // The key is set on the desktop too, although no page is opened there.
        EXPECT_EQ(Prefs::getInt(keys::RateusDB), 1);
        EXPECT_EQ(engine::platform::openedUrls(),
                  row.opened ? std::vector<std::string>{row.opened} : std::vector<std::string>{});
    }
}

TEST_F(LevelButtons, ResetPointOnlyInDestruction) {
    const struct {
        // In mode 3, levels 1 to 10 use list entry 19 + level: level 1 gives 20 and level 10 gives
        // 29. Levels 0 and 11 fall outside that range, and modes 0 and 1 have no reset point, so
        // the car stays where it is.
        int gameMode, level;
        int entry;  // -1: the car stays
    } rows[] = {{3, 1, 20}, {3, 3, 22}, {3, 10, 29}, {3, 11, -1}, {3, 0, -1}, {0, 3, -1}, {1, 3, -1}};
    for (const auto& row : rows) {
        choose(row.gameMode, row.level);
        // Mode 3 is loaded from scene index 3, the other modes from index 2.
        LevelScene s = loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        rt_.frame(kFrame);
        GameObject* car = GameObject::create("SomeCar");
        const engine::Vec3 away{1, 2, 3};
        car->transform().setPosition(away);
        s.gm->Player_ResetPoint(car);
        const engine::Vec3 expected = row.entry < 0 ? away : spawnPosition(row.entry);
        EXPECT_TRUE(engine::approxEqual(car->transform().position(), expected)) << row.gameMode << "/" << row.level;
        if (row.entry >= 0) {
            // A quaternion and its negative describe the same rotation, so the absolute value of
            // the dot product is compared with 1.
            EXPECT_NEAR(std::abs(engine::dot(car->transform().rotation(), spawnRotation(row.entry))), 1.0f, 1e-4f);
        }
    }
    // By name it resets the placed car; a missing car or list entry does nothing.
    choose(3, 2);
    LevelScene s = loadLevel(rt_, 3);
    rt_.frame(kFrame);
    s.gm->PlayerCar->transform().setPosition({5, 5, 5});
    // A call by name passes no car, so the handler falls back on PlayerCar. Level 2 sends it to
    // entry 21.
    ASSERT_TRUE(s.gm->callMethod("Player_ResetPoint"));
    EXPECT_TRUE(engine::approxEqual(s.gm->PlayerCar->transform().position(), spawnPosition(21)));
    s.gm->Player_ResetPoint(nullptr);
    // Cutting the list to 21 leaves entries 0 to 20, so the entry 21 that level 2 needs is just
    // past the end and the car must not move.
    s.gm->PlayerInsPoint.resize(21);
    s.gm->PlayerCar->transform().setPosition({5, 5, 5});
    s.gm->Player_ResetPoint(s.gm->PlayerCar.get());
    EXPECT_TRUE(engine::approxEqual(s.gm->PlayerCar->transform().position(), {5, 5, 5}));
}

TEST_F(LevelButtons, EveryHandlerAndDelayedCallIsReachableByName) {
    const engine::TypeInfo* type = engine::registry::find("GameManagerzz");
    ASSERT_NE(type, nullptr);
    // Names passed to callMethod are plain strings that the compiler cannot check. A handler
    // renamed or left out of the registry shows up here by name.
    for (const char* m : {"PauseClick",           "Resume",
                          "RestartLevel",         "MainMenu",
                          "Controls_SelectBtn",   "Controls_Arrows",
                          "Controls_Steering",    "Controls_Tilt",
                          "Controls_Joystick",    "SteeringControlSelect",
                          "TiltControlSelect",    "TouchControlSelect",
                          "Siren_ONClick",        "Siren_OffClick",
                          "DriftBG_ONClick",      "DriftBG_OffClick",
                          "RateusPanelBtn_Click", "RateusPanel_Cross_Btn_Click",
                          "ControlsSelection",    "Next",
                          "LevelUnlockSet",       "DelayTutorialShow",
                          "DelayPaused",          "DelayMissionComplete",
                          "PlayerCar_Ins_Call",   "Load",
                          "Player_ResetPoint"})
        EXPECT_NE(type->findMethod(m), nullptr) << m;
    // These fields must be both registered and marked persistent. The list samples the first and
    // last of the numbered level objects instead of naming them all.
    for (const char* f : {"Level_1", "Level_20", "Des_Level_1", "Des_Level_10", "PlayerCars", "PlayerInsPoint",
                          "OffRoadTrack_Autmn", "DriftControllerScript", "RectangleBannerAd_aaScript"}) {
        const engine::FieldInfo* field = type->findField(f);
        // This has to stop the test on a missing field, because the next line reads through the
        // pointer.
        ASSERT_NE(field, nullptr) << f;
        EXPECT_TRUE(field->persistent) << f;
    }
}

}  // namespace
}  // namespace level_test
