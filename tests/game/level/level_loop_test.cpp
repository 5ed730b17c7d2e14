// The level start and the every-frame step: clock and its display, failure,
// completion against failure, pause upkeep, the tutorial and the repeated
// stops of a finished level.

#include "engine/vehicle/vehicle_settings.h"
#include "game/level/TUTScriptt.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::MobileControlType;
using engine::Time;

using LevelLoop = LevelTest;

// Minutes and seconds drop the fraction, so 59.9 shows "00:59". Drift mode changes its format at
// one minute: 60.5 still shows "01:00", while exactly 60.0 already counts as the short form and
// shows only its seconds part, "0"; 45.2 shows "45".
TEST_F(LevelLoop, TimeDisplayByMode) {
    const struct {
        int gameMode;
        float timer;
        const char* shown;
    } rows[] = {
        {0, 10.4f, "00:10"}, {0, 185.0f, "03:05"}, {0, 240.0f, "04:00"}, {3, 59.9f, "00:59"}, {1, 75.9f, "01:15"},
        {1, 60.5f, "01:00"}, {1, 60.0f, "0"},      {1, 45.2f, "45"},     {1, 7.8f, "7"},
    };
    for (const auto& row : rows) {
        choose(row.gameMode, 2);
        LevelScene s = loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        // A frame of no length lets the level start run first, so that nothing it sets can replace
        // the row's time. The second one then refreshes the display without taking anything off
        // the clock.
        rt_.frame(0);
        s.gm->timer = row.timer;
        rt_.frame(0);
        EXPECT_EQ(s.text("TimeShow"), row.shown) << row.gameMode << " at " << row.timer;
        // The two parts must add up to the whole seconds left, whatever format is shown: 185.0
        // gives 3 * 60 + 5.
        EXPECT_EQ(s.gm->minutes * 60 + s.gm->seconds, static_cast<int>(row.timer));
    }
}

TEST_F(LevelLoop, ClockCountsDownOnScaledTimeAndFailsOnceAtZero) {
    Prefs::setInt(keys::GraphicSet, 0);
    choose(0, 3);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    // Shortened only after the level start has run, so the test needs about a second instead of
    // the level's 240 s.
    s.gm->timer = 1.0f;
    run(rt_, 0.5f);
    EXPECT_NEAR(s.gm->timer, 0.5f, 1e-3f);
    // At half speed the same 0.5 s of frames takes only 0.25 s off the clock, from 0.5 down to
    // 0.25.
    Time::setTimeScale(0.5f);
    run(rt_, 0.5f);
    EXPECT_NEAR(s.gm->timer, 0.25f, 1e-3f);
    Time::setTimeScale(1);
    // This is 0.05 s more than the clock still holds. The timer has to stop at exactly 0, which is
    // why it is compared without a tolerance and the display shows no negative time.
    run(rt_, 0.3f);
    EXPECT_TRUE(s.gm->MissionFailed);
    EXPECT_EQ(s.gm->timer, 0.0f);
    EXPECT_EQ(s.text("TimeShow"), "00:00");
    EXPECT_TRUE(s.active("LevelFailDialogue"));
    EXPECT_FALSE(s.active("GamePlayButtons"));
    EXPECT_FALSE(s.active("ControlsButtons"));
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_TRUE(adRequested(keys::LvlFailedAdCallDB, keys::FailedAdDB));
    EXPECT_TRUE(s.ads->bannerVisible());
    EXPECT_TRUE(s.banner->bannerVisible());

    // The one-shot actions happen once however long the failure lasts; the
    // dialog and the audio pause are asserted again every frame.
    rt_.frame(kFrame);  // the ad service serves the request
    s.objects["LevelFailDialogue"]->setActive(false);
    engine::AudioListener::setPause(false);
    rt_.frame(kFrame);
    // The ad service has taken the request and cleared this key; a failing frame that asked again
    // would have set it once more.
    EXPECT_EQ(Prefs::getInt(keys::LvlFailedAdCallDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::FailedAdDB), 1);  // served once, not again
    EXPECT_TRUE(s.active("LevelFailDialogue"));
    EXPECT_TRUE(engine::AudioListener::paused());
    // Several frames have failed by now, and still the banner was requested a single time.
    EXPECT_EQ(s.ads->showBannerCalls, 1);
    // Play events carry the level number as the player knows it, 3, while progress events carry
    // the index counted from 0, so the same level appears there as 2.
    EXPECT_EQ(playEvents(), (std::vector<std::string>{"A_ChaseMode_start_3", "A_ChaseMode_failed_3"}));
    EXPECT_EQ(progressEvents(), (std::vector<std::string>{"level_start2", "level_failed2"}));

    // 1.5 s of game time after the failure the game stops.
    run(rt_, 1.4f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    run(rt_, 0.2f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A lost level pays nothing.
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 0);
}

TEST_F(LevelLoop, ProgressEventsCarryTheLevelIndexAndPlayEventsAreAndroidOnly) {
    for (auto platform : {engine::PlatformKind::Android, engine::PlatformKind::IPhone, engine::PlatformKind::Desktop}) {
        // The recorder is shared by all loads in the process. It is emptied before the load so
        // that the first event found below belongs to this level start.
        engine::analytics::clearRecorded();
        engine::platform::setKind(platform);
        choose(0, 1);
        Prefs::setInt(keys::TutDB, 1);
        loadLevel(rt_);
        rt_.frame(kFrame);
        const auto& events = engine::analytics::recorded();
        // An assertion that ends the test, because front() on an empty container is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().channel, engine::analytics::Channel::Engine);
        // Level 1 is index 0, both in the name and in the parameter, and this event comes first on
        // every platform.
        EXPECT_EQ(events.front().name, "level_start0");
        EXPECT_EQ(events.front().params, (engine::analytics::Params{{"level_index", 0}}));
        EXPECT_EQ(playEvents(), platform == engine::PlatformKind::Android
                                    ? std::vector<std::string>{"A_ChaseMode_start_1"}
                                    : std::vector<std::string>{});
    }
    // Other modes send their own names and no progress events.
    engine::platform::setKind(engine::PlatformKind::Android);
    const struct {
        int gameMode;
        const char* name;
    } rows[] = {{1, "B_DriftMode_start_2"}, {2, "C_FreeMode_start_2"}, {3, "D_DestructionMode_start_2"}};
    for (const auto& row : rows) {
        engine::analytics::clearRecorded();
        choose(row.gameMode, 2);
        loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        rt_.frame(kFrame);
        // The whole list is compared, so a second event or one with another mode's name fails as
        // well.
        EXPECT_EQ(playEvents(), std::vector<std::string>{row.name});
        EXPECT_TRUE(progressEvents().empty());
    }
}

TEST_F(LevelLoop, LevelStartAppliesControlSchemeAndSiren) {
    // Both are switched on beforehand, as a load and a stopped level would leave them. From a
    // fresh state the checks below would hold even if the level start did nothing.
    engine::platform::startBusyIndicator();
    engine::AudioListener::setPause(true);

    // The first level ever played selects the steering wheel.
    Prefs::setInt(keys::FisrtTimeConDB, 0);
    // The stored choice and the current scheme both say joystick, so the wheel can only come from
    // the first-time rule, which overrides the choice and writes 1 back over it.
    Prefs::setInt(keys::ControlSelect, 3);
    engine::vehicle_settings::setControlType(MobileControlType::Joystick);
    choose(0, 2);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    EXPECT_EQ(Prefs::getInt(keys::ControlSelect), 1);
    // The flag is now set, and for that reason the loads further down follow the stored choice
    // instead of returning to the wheel.
    EXPECT_EQ(Prefs::getInt(keys::FisrtTimeConDB), 1);
    EXPECT_EQ(engine::vehicle_settings::controlType(), MobileControlType::SteeringWheel);
    EXPECT_FALSE(engine::platform::busyIndicatorRunning());
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(s.ads->hideBannerCalls, 1);
    EXPECT_EQ(s.gm->SirenSounddd.get(), s["Siren"]);

    const struct {
        int select;
        MobileControlType type;
    } schemes[] = {{0, MobileControlType::TouchScreen},
                   {1, MobileControlType::SteeringWheel},
                   {2, MobileControlType::Gyro},
                   {3, MobileControlType::Joystick},
                   {4, MobileControlType::Gyro}};  // unknown: the scheme stays as it was
    for (const auto& row : schemes) {
        // Set again before each load, so that no row sees the scheme of the row before it; the
        // unknown choice 4 must leave exactly this value.
        engine::vehicle_settings::setControlType(MobileControlType::Gyro);
        Prefs::setInt(keys::ControlSelect, row.select);
        loadLevel(rt_);
        rt_.frame(kFrame);
        EXPECT_EQ(engine::vehicle_settings::controlType(), row.type) << row.select;
    }

    // Only the value 1 means off. Both 0, the value of a player who never chose, and 2 keep the
    // siren sounding, and the two buttons always show opposite states.
    for (int siren : {0, 1, 2}) {
        Prefs::setInt(keys::SirenDB, siren);
        LevelScene level = loadLevel(rt_);
        rt_.frame(kFrame);
        EXPECT_EQ(level.active("Siren"), siren != 1) << siren;
        EXPECT_EQ(level.active("SirenONBtn"), siren != 1) << siren;
        EXPECT_EQ(level.active("SirenOFFBtn"), siren == 1) << siren;
    }
}

TEST_F(LevelLoop, DriftMusicOnlyInDriftLevelsThePlayerWantsItIn) {
    // The preference works like the siren's: 1 is off, while 0 and 2 are on. Drift level 1 stays
    // silent even with 0, and the other modes have no drift music at all.
    const struct {
        int gameMode, level, musicPref;
        bool music;
    } rows[] = {
        {1, 2, 0, true},  {1, 7, 2, true},  {1, 2, 1, false}, {1, 1, 0, false},
        {0, 2, 0, false}, {2, 1, 0, false}, {3, 1, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.gameMode << " level " << row.level << " pref "
                                        << row.musicPref);
        choose(row.gameMode, row.level);
        Prefs::setInt(keys::DriftMusicDB, row.musicPref);
        LevelScene s = loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        // Switched on between the load and the first frame, so the level start has to turn the
        // music off itself where it is not wanted, not merely leave it alone.
        s.objects["DriftBGMusicc"]->setActive(true);  // as if the scene had it playing
        s.objects["DriftBUTTON"]->setActive(true);
        rt_.frame(kFrame);
        EXPECT_EQ(s.active("DriftBGMusicc"), row.music);
        EXPECT_FALSE(s.active("DriftBUTTON"));
        // Drift level 1 shows the music as switched off; elsewhere the buttons stay as authored.
        const bool levelOne = row.gameMode == 1 && row.level == 1;
        // On drift level 1 just the "off" button is left, in line with the silent music. In every
        // other row both buttons keep the state the scene gave them.
        EXPECT_EQ(s.active("DriftBGONBtn"), !levelOne);
        EXPECT_TRUE(s.active("DriftBGOFFBtn"));
        if (row.gameMode == 1) {
            EXPECT_EQ(s.gm->DriftControllerScript.get(), s.drift());
        }
    }
}

TEST_F(LevelLoop, HealthBarEmptyWinsAndStopsTheClock) {
    choose(0, 3);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    // In a chase level the controller finds the bar by itself; the test has not assigned it.
    EXPECT_EQ(s.gm->Healthbar.get(), s.healthbar);
    s.healthbar->setFillAmount(0);
    // Read before the frame that notices the empty bar. The exact comparison afterwards means that
    // not even this frame takes time off the clock, because the win is decided before the
    // countdown.
    const float left = s.gm->timer;
    run(rt_, 1.0f);
    EXPECT_TRUE(s.gm->LevelClear);
    EXPECT_FALSE(s.gm->MissionFailed);
    EXPECT_EQ(s.gm->timer, left);
    EXPECT_FALSE(s.active("GamePlayButtons"));
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_clear_3");
}

TEST_F(LevelLoop, CompletionAgainstFailureInTheSameFrame) {
    // A win reported before the controller's step in the frame the clock runs
    // out stands, and the clock keeps what was left.
    {
        choose(1, 2);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        // Half a frame is left, so the next step would run the clock out if it still counted down.
        s.gm->timer = kFrame * 0.5f;
        // The hook runs inside the frame, which puts the win after the start of the frame but
        // ahead of the countdown.
        s.hook->onUpdate = [&] { s.gm->LevelClear = true; };
        rt_.frame(kFrame);
        EXPECT_FALSE(s.gm->MissionFailed);
        EXPECT_TRUE(s.active("DriftLevelCompleteDialogue"));
        EXPECT_FALSE(s.active("LevelFailDialogue"));
        // Winning level 2 unlocks the next one, so the key is the prefix followed by "3".
        EXPECT_EQ(Prefs::getInt(keys::DriftUnlockedLevel + std::string("3")), 1);
    }
    // The health bar emptied in the frame the clock runs out: won too.
    {
        choose(0, 3);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        s.gm->timer = kFrame * 0.5f;
        // Both endings are now due in one step. The bar has to be looked at before the clock, or
        // the player would lose a chase already won.
        s.healthbar->setFillAmount(0);
        rt_.frame(kFrame);
        EXPECT_TRUE(s.gm->LevelClear);
        EXPECT_FALSE(s.gm->MissionFailed);
        EXPECT_TRUE(s.active("BustedText"));
    }
    // A failure already recorded blocks a later win.
    {
        choose(0, 8);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        s.gm->timer = kFrame * 0.5f;
        rt_.frame(kFrame);
        // Everything below depends on the failure being recorded, so the test stops here if it is
        // not.
        ASSERT_TRUE(s.gm->MissionFailed);
        s.healthbar->setFillAmount(0);
        run(rt_, 5.0f);
        // The flag still goes up when the bar empties, so LevelClear alone does not mean the level
        // was won: anything that pays or unlocks must look at MissionFailed too. Here level 9
        // stays locked, no coins are counted and no dialog opens.
        EXPECT_TRUE(s.gm->LevelClear);
        EXPECT_FALSE(s.active("BustedText"));
        EXPECT_FALSE(s.active("LevelCompleteDialogue"));
        EXPECT_EQ(Prefs::getInt(keys::unlockKey(keys::UnlockedLevel, 9)), 0);
        EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), 0);
    }
}

TEST_F(LevelLoop, FreeRideNeverEnds) {
    choose(2, 3);
    LevelScene s = loadLevel(rt_);
    s.gm->timer = 0;  // even with nothing on the clock
    // Handed over by the test, so that an empty bar is really there to be seen. Together with the
    // clock at 0, both reasons to end a level hold at once, and free ride must ignore both.
    s.gm->Healthbar = s.healthbar;
    s.healthbar->setFillAmount(0);
    run(rt_, 3.0f);
    EXPECT_FALSE(s.gm->MissionFailed);
    EXPECT_FALSE(s.gm->LevelClear);
    EXPECT_EQ(s.text("TimeShow"), "");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelLoop, PauseUpkeepHoldsTheDialogAndDefersFailure) {
    choose(0, 5);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    // The click takes effect within the call: time, banners, audio and the ad request are checked
    // before any frame has run.
    s.gm->PauseClick();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Prefs::getInt(keys::PauseAdCallDB), 1);
    EXPECT_TRUE(s.ads->bannerVisible());
    EXPECT_TRUE(s.banner->bannerVisible());
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_Pause_5");

    // Something sets the clock running while the dialog is up: the next frame stops it.
    Time::setTimeScale(1);
    rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.active("PauseDialogue"));
    EXPECT_FALSE(s.active("GamePlayButtons"));

    // A failure while paused waits for the resume.
    s.gm->MissionFailed = true;
    // Frames go on at a time scale of 0, so the controller steps many times here and has to hold
    // the failure back in each of them.
    run(rt_, 0.5f);
    EXPECT_FALSE(s.active("LevelFailDialogue"));
    EXPECT_FALSE(adRequested(keys::LvlFailedAdCallDB, keys::FailedAdDB));
    // Resume swaps the dialog for the buttons at once, but leaves the failure to the next step,
    // which then shows its dialog and asks for its ad.
    s.gm->Resume();
    EXPECT_FALSE(s.active("PauseDialogue"));
    EXPECT_TRUE(s.active("GamePlayButtons"));
    rt_.frame(kFrame);
    EXPECT_TRUE(s.active("LevelFailDialogue"));
    EXPECT_TRUE(adRequested(keys::LvlFailedAdCallDB, keys::FailedAdDB));
}

TEST_F(LevelLoop, TutorialStopsTimeUntilItsLastPage) {
    choose(0, 1);
    // 0 means the tutorial has not been finished, which together with level 1 is what makes it
    // appear.
    Prefs::setInt(keys::TutDB, 0);
    LevelScene s = loadLevel(rt_);
    GameObject* panel = s["TutorialPanel"];
    auto* pager = panel->addComponent<game::TUTScriptt>();
    GameObject* pages[4];
    for (int i = 0; i < 4; ++i) pages[i] = child(panel, "Step" + std::to_string(i + 1));
    pager->Step1 = pages[0];
    pager->Step2 = pages[1];
    pager->Step3 = pages[2];
    pager->Step4 = pages[3];

    // The panel is due 8 s after the level start: still closed at 7.9 s, open at 8.1 s.
    run(rt_, 7.9f);
    EXPECT_FALSE(panel->activeSelf());
    run(rt_, 0.2f);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::paused());
    // The clock value at the stop. It must come back unchanged on every page, although a second of
    // frames passes on each.
    const float frozen = s.gm->timer;
    for (int page = 0; page < 4; ++page) {
        run(rt_, 1.0f);
        // Exactly one page is visible at a time, the one that belongs to the number of clicks so
        // far.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pages[i]->activeSelf(), i == page) << page;
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(s.gm->timer, frozen);
        // The first three clicks turn the page. The fourth has no page to go to and closes the
        // tutorial, which sets time and sound going again.
        pager->TutorialBtn_Click();
    }
    rt_.frame(kFrame);
    EXPECT_FALSE(panel->activeSelf());
    for (GameObject* p : pages) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::paused());
    // The clock must really move on from the frozen value, not just have its scale back.
    run(rt_, 0.5f);
    EXPECT_LT(s.gm->timer, frozen);
}

TEST_F(LevelLoop, TutorialOnlyOnLevelOneUntilCleared) {
    const struct {
        int gameMode, level, tutorialDone;
        const char* panel;
        bool shown;
    } rows[] = {
        {0, 1, 0, "TutorialPanel", true},
        {0, 1, 1, "TutorialPanel", false},
        {0, 2, 0, "TutorialPanel", false},
        {1, 1, 0, "DriftingTutorialPanel", true},
        {3, 1, 0, "DestructionTutorialPanel", true},
        {3, 1, 1, "DestructionTutorialPanel", false},
        {2, 1, 0, "TutorialPanel", false},
    };
    // Indexed by game mode. Mode 2 borrows the chase key, and its row expects no tutorial even
    // though that key is 0.
    const char* const tutKeys[] = {keys::TutDB, keys::DriftTutDB, keys::TutDB, keys::DesTutDB};
    for (const auto& row : rows) {
        choose(row.gameMode, row.level);
        Prefs::setInt(tutKeys[row.gameMode], row.tutorialDone);
        LevelScene s = loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        rt_.frame(kFrame);
        // Checked after one frame already: a tutorial that is not due must not even be scheduled,
        // rather than be dropped when its 8 s are over.
        EXPECT_EQ(s.gm->isInvoking("DelayTutorialShow"), row.shown) << row.gameMode << "/" << row.level;
        run(rt_, 8.1f);
        EXPECT_EQ(s.active(row.panel), row.shown) << row.gameMode << "/" << row.level;
        // Preferences outlast a load, so the mark is taken back to keep a finished tutorial from
        // reaching a later row.
        Prefs::setInt(tutKeys[row.gameMode], 0);
    }
}

TEST_F(LevelLoop, FinishedLevelStopsAgainAfterBackgroundAndForeground) {
    choose(0, 6);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.healthbar->setFillAmount(0);
    // The stop comes 5.5 s of game time after the win: 5.4 s is just before it, 5.6 s just after.
    // A lost level stops after 1.5 s.
    run(rt_, 5.4f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    run(rt_, 0.2f);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // While the clock stands the requests do not pile up.
    run(rt_, 2.0f);
    // Counted once the game has stood still for a while. If every frame added a delayed call, the
    // 20 s of frames that follow would raise this number without end.
    const size_t pending = rt_.pendingInvokeCount();
    run(rt_, 20.0f);
    EXPECT_EQ(rt_.pendingInvokeCount(), pending);

    // Background and foreground run the clock; the waiting requests stop it again.
    rt_.setApplicationPaused(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    rt_.setApplicationPaused(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_ForceMaximized_6");
    // One frame is enough, because the calls made before the stop are still waiting and need only
    // a little game time to fall due.
    rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Each of the next frames asks again, and 5.5 s of game time later they run.
    Time::setTimeScale(1);
    rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(LevelLoop, PausedLevelStaysStoppedAcrossBackground) {
    choose(0, 7);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.gm->PauseClick();
    rt_.setApplicationPaused(true);
    // Unlike a finished level, whose time starts running in the background, a paused one stays at
    // 0 when the application leaves the screen.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_ForceMinimized_7");
    rt_.setApplicationPaused(false);
    // Coming back sets time running even though the dialog is open. It is the pause upkeep in the
    // next frame that stops it again, so that step must not be limited to the moment of the click.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.active("PauseDialogue"));

    // A running level goes on running.
    s.gm->Resume();
    rt_.setApplicationPaused(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    rt_.setApplicationPaused(false);
    rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelLoop, DisablingTheControllerRestartsTimeAndCancelsItsCalls) {
    choose(0, 1);
    // Level 1 with an unfinished tutorial schedules the first of three delayed calls; the empty
    // bar adds the completion and the pause click the last one.
    Prefs::setInt(keys::TutDB, 0);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.healthbar->setFillAmount(0);
    rt_.frame(kFrame);
    s.gm->PauseClick();
    // All three must be waiting first, otherwise their absence after the controller is disabled
    // would prove nothing.
    ASSERT_TRUE(s.gm->isInvoking("DelayTutorialShow"));
    ASSERT_TRUE(s.gm->isInvoking("DelayMissionComplete"));
    ASSERT_TRUE(s.gm->isInvoking("DelayPaused"));
    s["GameManager"]->setActive(false);
    // The pause had set the time scale to 0. It is a global value that outlives the controller, so
    // a controller that goes away without resetting it would leave the game standing.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.gm->isInvoking("DelayTutorialShow"));
    EXPECT_FALSE(s.gm->isInvoking("DelayMissionComplete"));
    EXPECT_FALSE(s.gm->isInvoking("DelayPaused"));
    // The pause click had shown both banners, and disabling the controller takes them down as
    // well.
    EXPECT_FALSE(s.ads->bannerVisible());
    EXPECT_FALSE(s.banner->bannerVisible());
}

TEST_F(LevelLoop, LoadTurnsTheSmallBusyIndicatorOnUntilTheNextLevelStarts) {
    // Receives the scene that the restart builds, since s keeps pointing to the first one.
    LevelScene latest;
    setFixtureBuildList(rt_, &latest);
    choose(0, 2);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.gm->RestartLevel();
    // On within the call itself, before the next frame replaces the scene, so the player sees it
    // during the load.
    EXPECT_TRUE(engine::platform::busyIndicatorRunning());
    EXPECT_EQ(engine::platform::busyIndicatorStyle(), engine::BusyIndicatorStyle::Small);
    rt_.frame(kFrame);  // the new scene is built and its level starts
    EXPECT_FALSE(engine::platform::busyIndicatorRunning());
    EXPECT_NE(latest.gm, nullptr);
}

}  // namespace
}  // namespace level_test
