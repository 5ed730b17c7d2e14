// Drift scoring on the placed car: gauge fill and drain, points only with a
// full gauge, the multiplier, completion past the target and the music button.

#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_camera.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using DriftScoring = LevelTest;

// The pointers are borrowed from the loaded scene and from the car placed in it, so a rig belongs
// to one load. A test that loads again, as the music button test does for each row, takes a new
// rig.
struct DriftRig {
    LevelScene s;
    game::DriftController* drift = nullptr;
    engine::CarController* car = nullptr;
    engine::Image* gauge = nullptr;

    // Forces the car's drift state, so a test needs no speed or steering to score.
    void drifting(bool on) { car->overrideDrifting(on); }
};

// Writes the mode and level first, then loads, since both must be stored when the scene comes up.
// The car and its scorer are looked up only after one frame, because they exist on the placed car
// and not in the fixture's own object map.
DriftRig startDrift(engine::Runtime& rt, int level) {
    DriftRig r;
    Prefs::setInt(keys::ModeDB, 1);
    Prefs::setInt(keys::DriftLevelSelDB, level);
    r.s = loadLevel(rt);
    rt.frame(kFrame);
    r.drift = r.s.drift();
    // PlayerCar is used without a check, so the level must have placed its car by now.
    r.car = r.s.gm->PlayerCar->getComponent<engine::CarController>();
    r.gauge = r.s["DriftTire"]->getComponent<engine::Image>();
    // Drifting is held off from here, so the gauge moves only when a test says so.
    r.drifting(false);
    return r;
}

TEST_F(DriftScoring, SetupInADriftLevel) {
    DriftRig r = startDrift(rt_, 7);
    EXPECT_EQ(r.drift->carController.get(), r.car);
    EXPECT_EQ(r.drift->GameManagerzzScript.get(), r.s.gm);
    EXPECT_EQ(r.drift->DriftTireImg.get(), r.gauge);
    EXPECT_EQ(r.drift->TargetDriftScore, 250);
    EXPECT_EQ(r.s.text("TargetText"), "250");
    EXPECT_TRUE(r.s.active("DriftTargetScore"));
}

TEST_F(DriftScoring, GaugeFillsBeforePointsAndDrains) {
    DriftRig r = startDrift(rt_, 3);
    r.drifting(true);
    run(rt_, 1.0f);
    // The gauge gains 0.6 a second, or 0.01 a frame, so the tolerance allows two frames.
    EXPECT_NEAR(r.gauge->fillAmount(), 0.6f, 0.02f);
    // Points wait for a full gauge, and 0.6 is short of it.
    EXPECT_EQ(r.drift->DriftScore, 0);
    EXPECT_TRUE(r.drift->DriftSmoke->activeSelf());

    // A drift that stops before the gauge fills earns nothing; the gauge empties in 1 s.
    r.drifting(false);
    // Draining runs at 1.0 a second: 0.6 less half a second leaves 0.1.
    run(rt_, 0.5f);
    EXPECT_NEAR(r.gauge->fillAmount(), 0.1f, 0.02f);
    // Smoke and multiplier follow the gauge rather than the drift itself, so both last until it is
    // empty.
    EXPECT_TRUE(r.drift->DriftSmoke->activeSelf());
    EXPECT_GT(r.drift->DriftCounter, 0);
    // Another 0.2 s would take 0.1 below zero. The fill stops at exactly 0, and that is also the
    // moment the counter, the running score and the label reset.
    run(rt_, 0.2f);
    EXPECT_EQ(r.gauge->fillAmount(), 0.0f);
    EXPECT_FALSE(r.drift->DriftSmoke->activeSelf());
    EXPECT_EQ(r.drift->DriftCounter, 0);
    EXPECT_EQ(r.drift->DrifttScoreeCount, 0.0f);
    EXPECT_EQ(r.s.text("DriftText"), "");

    // About 1.67 s fills it; then 10 points a second.
    r.drifting(true);
    // 1.7 s at 0.6 a second would give 1.02, and the fill is held at 1.
    run(rt_, 1.7f);
    EXPECT_EQ(r.gauge->fillAmount(), 1.0f);
    // Scoring may already have begun in the last few hundredths of a second, so the rate is
    // measured from this reading and not from zero.
    const float before = r.drift->DrifttScoreeCount;
    run(rt_, 2.0f);
    // Two seconds at 10 points; one frame is worth about 0.17, which the tolerance covers.
    EXPECT_NEAR(r.drift->DrifttScoreeCount - before, 20.0f, 0.2f);
    // The float carries the fractions between frames, and the whole score is its floor.
    EXPECT_EQ(r.drift->DriftScore, static_cast<int>(std::floor(r.drift->DrifttScoreeCount)));
    EXPECT_EQ(r.s.text("ScoreShow"), std::string("+").append(std::to_string(r.drift->DriftScore)));
    EXPECT_EQ(r.s.text("DriftText"), std::to_string(r.drift->DriftCounter) + "x");

    // Points stay when the drift ends and grow again on the next one.
    const int kept = r.drift->DriftScore;
    r.drifting(false);
    // A full gauge drops to about 0.7 here and climbs to about 0.76 in the next 0.1 s. That is
    // still below full, so an equal score is accepted.
    run(rt_, 0.3f);
    r.drifting(true);
    run(rt_, 0.1f);
    EXPECT_GE(r.drift->DriftScore, kept);
}

TEST_F(DriftScoring, MultiplierStepsEveryFireRateWhileTheChainLasts) {
    DriftRig r = startDrift(rt_, 3);
    r.drifting(true);
    rt_.frame(kFrame);
    EXPECT_EQ(r.drift->DriftCounter, 1);
    // The first frame sets the counter to 1. At about 2.92 s it has not stepped yet, and at about
    // 3.12 s it has, which puts the step at 3 s.
    run(rt_, 2.9f);
    EXPECT_EQ(r.drift->DriftCounter, 1);
    run(rt_, 0.2f);
    EXPECT_EQ(r.drift->DriftCounter, 2);
    // Draining but not empty keeps the chain.
    r.drifting(false);
    // The gauge is full by now, so half a second of draining leaves about 0.5 and the chain
    // survives.
    run(rt_, 0.5f);
    r.drifting(true);
    // Drift time is now about 6.1 s, or 6.6 s with the pause counted. Either lies between the
    // steps at 6 s and 9 s, so the counter must read 3.
    run(rt_, 3.0f);
    EXPECT_EQ(r.drift->DriftCounter, 3);
}

TEST_F(DriftScoring, LevelCompletesWhenTheScorePassesTheTarget) {
    Prefs::setInt(keys::DriftTutDB, 1);  // no tutorial stopping the clock
    DriftRig r = startDrift(rt_, 1);
    // A gauge that starts full skips the 1.67 s of filling, and points begin at once.
    r.gauge->setFillAmount(1);
    r.drifting(true);
    int scoreAtClear = -1;
    // At 10 points a second the target takes about 10 s; the limit of 20 s ends the loop if the
    // level never clears. The value -1 means not cleared yet.
    for (int i = 0; i < 60 * 20 && scoreAtClear < 0; ++i) {
        rt_.frame(kFrame);
        if (r.s.gm->LevelClear) scoreAtClear = r.drift->DriftScore;
        // The comparison is strict: a score of exactly 100, which lasts about six frames, must not
        // clear the level, and 101 must.
        if (r.drift->DriftScore == 100) {
            EXPECT_FALSE(r.s.gm->LevelClear);
        }
    }
    EXPECT_EQ(scoreAtClear, 101);
    EXPECT_FALSE(r.drift->DriftCompleteBool);
    rt_.frame(kFrame);  // the car reports after the controller's step: completed in the next frame
    EXPECT_TRUE(r.s.active("DriftLevelCompleteDialogue"));
    EXPECT_EQ(r.s.text("DriftPointsText"), "101");
}

TEST_F(DriftScoring, MusicButtonShownOnceFromLevelTwo) {
    // A stored music value of 0 means on and 1 means off. Level 1 gets no button whatever the
    // value.
    const struct {
        int level, music;
        bool shown, musicOn;
    } rows[] = {{1, 0, false, false}, {2, 0, true, true}, {2, 1, true, false}, {5, 0, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " music " << row.music);
        Prefs::setInt(keys::DriftMusicDB, row.music);
        DriftRig r = startDrift(rt_, row.level);
        // Taken after the load, so only clicks made while scoring are counted.
        const int clicksBefore = r.s["GameManager"]->getComponent<engine::AudioSource>()->oneShotCount();
        r.gauge->setFillAmount(1);
        r.drifting(true);
        while (r.drift->DriftScore < 20) rt_.frame(kFrame);
        // The button waits for more than 20 points: it is still hidden at 20 and decided at 21.
        EXPECT_FALSE(r.s.active("DriftBUTTON"));
        while (r.drift->DriftScore < 21) rt_.frame(kFrame);
        EXPECT_EQ(r.s.active("DriftBUTTON"), row.shown);
        EXPECT_EQ(r.drift->DriftBGBool, !row.shown);
        if (row.shown) {
            EXPECT_EQ(r.s.active("DriftBGMusicc"), row.musicOn);
        }
        // About 20 more points pass the threshold again and again, yet the click must not repeat.
        run(rt_, 2.0f);
        const int clicks = r.s["GameManager"]->getComponent<engine::AudioSource>()->oneShotCount() - clicksBefore;
        EXPECT_EQ(clicks, row.shown ? 1 : 0);
    }
}

TEST_F(DriftScoring, OtherModesHideTheDriftHudButSwapTheDriver) {
    const struct {
        int gameMode, scene;
        bool hidden;
    } rows[] = {{0, 2, true}, {2, 2, true}, {3, 3, true}, {0, 3, false}};
    for (const auto& row : rows) {
        // In the first three rows the drift HUD goes away. Mode 0 in scene 3 leaves it alone, so
        // hiding depends on the scene as well as the mode.
        Prefs::setInt(keys::ModeDB, row.gameMode);
        Prefs::setInt(game::levelKeyOf(row.gameMode), 1);
        Prefs::setInt(keys::TutDB, 1);
        LevelScene s = loadLevel(rt_, row.scene);
        // In this combination the test asks for the car itself; the scorer looked up below sits on
        // that car.
        if (row.gameMode == 0 && row.scene == 3) s.gm->PlayerCar_Ins_Call();
        rt_.frame(kFrame);
        game::DriftController* drift = s.drift();
        ASSERT_NE(drift, nullptr);
        EXPECT_EQ(s.active("DriftTargetScore"), !row.hidden) << row.gameMode;
        EXPECT_EQ(drift->DriftSmoke->activeSelf(), !row.hidden) << row.gameMode;
        // The scorer holds this reference only in the rows where it hides the target score.
        EXPECT_EQ(drift->DriftTargetScoreObbj.get() != nullptr, row.hidden);
        EXPECT_EQ(drift->carController.get(), nullptr);  // no scoring outside drift levels

        // No camera: the models stay as authored; with one, the in-car view shows the hands.
        EXPECT_TRUE(drift->DrivingHands->activeSelf());
        EXPECT_TRUE(drift->Driver->activeSelf());
        // The camera appears after the scorer has started, so the scorer has to pick it up while
        // running. Each change of mode then shows one frame later.
        auto* camera = GameObject::create("Camera")->addComponent<engine::VehicleCamera>();
        camera->cameraMode = engine::VehicleCamera::kInCar;
        rt_.frame(kFrame);
        EXPECT_TRUE(drift->DrivingHands->activeSelf());
        EXPECT_FALSE(drift->Driver->activeSelf());
        camera->cameraMode = engine::VehicleCamera::kChase;
        rt_.frame(kFrame);
        EXPECT_FALSE(drift->DrivingHands->activeSelf());
        EXPECT_TRUE(drift->Driver->activeSelf());
        EXPECT_EQ(drift->DriftScore, 0);
    }
}

}  // namespace
}  // namespace level_test
