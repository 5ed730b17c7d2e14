// Level setup of both gameplay scenes: tracks, looks, traffic, handling,
// times, spawn entries and the graphics quality.

#include <set>

#include "engine/core/random.h"
#include "engine/render/render_settings.h"
#include "engine/vehicle/vehicle_settings.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::HandlingPreset;

// Each level is checked against all of these names, so a track that wrongly stays on beside the
// right one is noticed.
const char* const kTracks[] = {"Track01", "Track02", "Track04", "OffRoadTrack"};
const char* const kTraffic[] = {"Track01_Traffic", "Track02_Traffic", "Track04_Traffic", "OffRoadTrack_Traffic"};

// One road level as chase and drift share it: track, look and spawn entry are the same in both
// modes, only the time differs.
struct RoadRow {
    int level;
    const char* track;
    const char* shown;                // the variant set active
    std::vector<const char*> hidden;  // the other variants of that track
    // In seconds. The drift time is also the score to reach: level 1 gives 100 s and asks for 100
    // points.
    int chaseTime, driftTime;
};

// The spawn entry needs no column, as it is the level minus one: level 1 starts at entry 0 and
// level 20 at entry 19.
const RoadRow kRoadRows[] = {
    {1, "Track01", "Track01_Day", {"Track01_Night"}, 240, 100},
    {2, "Track02", "Track02_Night", {"Track02_Day"}, 240, 120},
    {3, "Track02", "Track02_Day", {"Track02_Night"}, 240, 140},
    {4, "Track01", "Track01_Night", {"Track01_Day"}, 240, 160},
    {5, "Track04", "Track04_Day", {"Track04_Night"}, 240, 180},
    {6, "OffRoadTrack", "OffRoadTrack_Summer", {"OffRoadTrack_Winter", "OffRoadTrack_Autmn"}, 180, 200},
    {7, "Track04", "Track04_Night", {"Track04_Day"}, 180, 250},
    {8, "OffRoadTrack", "OffRoadTrack_Winter", {"OffRoadTrack_Summer", "OffRoadTrack_Autmn"}, 180, 300},
    {9, "Track04", "Track04_Day", {"Track04_Night"}, 180, 320},
    {10, "OffRoadTrack", "OffRoadTrack_Autmn", {"OffRoadTrack_Summer", "OffRoadTrack_Winter"}, 180, 350},
    {11, "Track01", "Track01_Night", {"Track01_Day"}, 180, 380},
    {12, "Track04", "Track04_Day", {"Track04_Night"}, 180, 400},
    {13, "Track01", "Track01_Day", {"Track01_Night"}, 200, 420},
    {14, "Track02", "Track02_Night", {"Track02_Day"}, 200, 450},
    {15, "Track02", "Track02_Day", {"Track02_Night"}, 240, 480},
    {16, "Track01", "Track01_Night", {"Track01_Day"}, 240, 500},
    {17, "Track04", "Track04_Day", {"Track04_Night"}, 240, 520},
    {18, "OffRoadTrack", "OffRoadTrack_Summer", {"OffRoadTrack_Winter", "OffRoadTrack_Autmn"}, 180, 540},
    {19, "Track04", "Track04_Night", {"Track04_Day"}, 180, 560},
    {20, "OffRoadTrack", "OffRoadTrack_Winter", {"OffRoadTrack_Summer", "OffRoadTrack_Autmn"}, 180, 600},
};

using LevelSetup = LevelTest;

void expectCarAt(const LevelScene& s, int entry) {
    GameObject* car = s.gm->PlayerCar.get();
    // Leaves only this helper, so that the lines below do not go through a null car; the calling
    // test goes on.
    ASSERT_NE(car, nullptr) << "entry " << entry;
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_TRUE(engine::approxEqual(car->transform().position(), spawnPosition(entry))) << "entry " << entry;
    // A rotation can be written as a quaternion or as its negative, so the dot product of two
    // equal rotations may be 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(engine::dot(car->transform().rotation(), spawnRotation(entry))), 1.0f, 1e-4f);
}

TEST_F(LevelSetup, ChaseAndDriftLevelsPickTrackLookTimeAndSpawnEntry) {
    for (int gameMode : {0, 1}) {
        for (const RoadRow& row : kRoadRows) {
            SCOPED_TRACE(testing::Message() << "mode " << gameMode << " level " << row.level);
            choose(gameMode, row.level);
            // Runs through the car indices 0 to 7 along with the levels: level 7 drives Car7,
            // level 8 Car0 and level 9 Car1.
            Prefs::setInt(keys::CarSelDB, row.level % 8);
            LevelScene s = loadLevel(rt_);
            // Track, look, traffic, handling and time are all checked before any frame, so they
            // must be settled when the controller is created. Car and level objects follow only at
            // the level start.
            for (const char* track : kTracks) EXPECT_EQ(s.active(track), std::string(track) == row.track) << track;
            EXPECT_TRUE(s.active(row.shown));
            for (const char* v : row.hidden) EXPECT_FALSE(s.active(v)) << v;
            // Traffic belongs to the chase. It is switched for all four tracks together, not just
            // for the one in use.
            for (const char* t : kTraffic) EXPECT_EQ(s.active(t), gameMode == 0) << t;
            EXPECT_EQ(engine::vehicle_settings::handlingPreset(),
                      gameMode == 0 ? HandlingPreset::SemiArcade : HandlingPreset::Drift);
            const int time = gameMode == 0 ? row.chaseTime : row.driftTime;
            EXPECT_EQ(s.gm->timer, static_cast<float>(time));

            rt_.frame(0);  // the level start, with no time passing
            expectCarAt(s, row.level - 1);
            EXPECT_EQ(s.gm->PlayerCar->name, "Car" + std::to_string(row.level % 8) + "(Clone)");
            // The level start keeps the full time for later comparison and derives two marks from
            // it. The "half" one divides by 2.5, not 2: 240 s gives 96 and, for the third, 80.
            EXPECT_EQ(s.gm->Maxtimer, static_cast<float>(time));
            EXPECT_FLOAT_EQ(s.gm->Halftimer, time / 2.5f);
            EXPECT_FLOAT_EQ(s.gm->ThirdfHalftimer, time / 3.0f);
            // The level objects and the helicopter are part of the chase, so a drift level must
            // leave all twenty off.
            for (int n = 1; n <= 20; ++n)
                EXPECT_EQ(s.active("Level_" + std::to_string(n)), gameMode == 0 && n == row.level) << n;
            EXPECT_EQ(s.active("Helicopter"), gameMode == 0);
            if (gameMode == 1) {
                EXPECT_EQ(s.drift()->TargetDriftScore, row.driftTime);
            }
        }
    }
}

TEST_F(LevelSetup, OtherTracksKeepTheirLooks) {
    // Cop chase level 10: only the off-road track's seasons are switched.
    choose(0, 10);
    LevelScene s = loadLevel(rt_);
    // Day and night of one track are both still on, as the scene had them: a level switches the
    // looks of its own track and no others.
    for (const char* v :
         {"Track01_Day", "Track01_Night", "Track02_Day", "Track02_Night", "Track04_Day", "Track04_Night"})
        EXPECT_TRUE(s.active(v)) << v;
    EXPECT_TRUE(s.active("OffRoadTrack_Autmn"));
    EXPECT_FALSE(s.active("OffRoadTrack_Summer"));
}

TEST_F(LevelSetup, FreeRideDrawsLooksAtRandomAndHidesTheClock) {
    const struct {
        int level;
        // Free ride does not use level minus one throughout: levels 3 and 4 start at entries 4 and
        // 7, the places of road levels 5 and 8.
        int entry;
        const char* track;
        std::set<std::string> looks;
    } rows[] = {
        {1, 0, "Track01", {"Track01_Day", "Track01_Night"}},
        {2, 1, "Track02", {"Track02_Day", "Track02_Night"}},
        {3, 4, "Track04", {"Track04_Day", "Track04_Night"}},
        {4, 7, "OffRoadTrack", {"OffRoadTrack_Summer", "OffRoadTrack_Winter", "OffRoadTrack_Autmn"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        std::set<std::string> seen;
        // Thirty draws make it very unlikely to miss one of three looks, about 1 in 60000 for even
        // random numbers, and fixed seeds give the same outcome on every run.
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            // Seeded before the load, because the look is drawn while the controller is created.
            engine::Random::seed(seed);
            choose(2, row.level);
            LevelScene s = loadLevel(rt_);
            s.gm->timer = 77;  // whatever the scene holds stays
            int shown = 0;
            for (const std::string& look : row.looks)
                if (s.active(look)) {
                    seen.insert(look);
                    ++shown;
                }
            // The looks exclude each other: whichever is drawn, the others of that track must be
            // off.
            EXPECT_EQ(shown, 1);
            for (const char* track : kTracks) EXPECT_EQ(s.active(track), std::string(track) == row.track);
            for (const char* t : kTraffic) EXPECT_TRUE(s.active(t));
            EXPECT_FALSE(s.active("TimerButton"));
            EXPECT_FALSE(s.active("GameScoreButton"));
            EXPECT_EQ(engine::vehicle_settings::handlingPreset(), HandlingPreset::Simulator);
            // Car and clock do not depend on the drawn look, so the two seconds of frames are
            // spent once per level instead of thirty times.
            if (seed == 1) {
                run(rt_, 2.0f);
                expectCarAt(s, row.entry);
                EXPECT_EQ(s.gm->timer, 77.0f);  // no countdown
                EXPECT_FALSE(s.gm->MissionFailed);
                EXPECT_FALSE(s.gm->LevelClear);
            }
        }
        // Every look has to turn up at least once, so a draw that can never reach the last one
        // fails here.
        EXPECT_EQ(seen, row.looks);
    }
}

TEST_F(LevelSetup, DestructionHandlingSeasonTimeAndSpawn) {
    const int times[] = {200, 350, 380, 400, 420, 450, 500, 520, 530, 550};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        choose(3, level);
        // Handling and season come from the player's own choices in this mode, not from the level,
        // so they stay the same through all ten levels.
        Prefs::setInt(keys::CarPhyDB, 2);
        Prefs::setInt(keys::SeasonDB, 1);
        LevelScene s = loadLevel(rt_, 3);
        EXPECT_TRUE(s.active("City"));
        EXPECT_EQ(engine::vehicle_settings::handlingPreset(), HandlingPreset::Drift);
        EXPECT_TRUE(s.active("City_Night"));
        EXPECT_FALSE(s.active("City_Day"));
        EXPECT_FALSE(s.active("City_Snow"));
        for (const char* t : kTraffic) EXPECT_TRUE(s.active(t));  // untouched
        // A frame of no length runs the level start and leaves the full time on the clock, so it
        // can be compared exactly.
        rt_.frame(0);
        EXPECT_EQ(s.gm->timer, static_cast<float>(times[level - 1]));
        EXPECT_EQ(s.gm->Maxtimer, static_cast<float>(times[level - 1]));
        // The destruction entries follow the twenty road entries 0 to 19: level 1 starts at entry
        // 20 and level 10 at entry 29.
        expectCarAt(s, 19 + level);
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(s.active("Des_Level_" + std::to_string(n)), n == level);
        EXPECT_FALSE(s.active("Helicopter"));
    }
}

TEST_F(LevelSetup, DestructionPresetAndSeasonByKey) {
    const struct {
        int carPhy;
        HandlingPreset preset;
    } presets[] = {{0, HandlingPreset::SemiArcade},
                   {1, HandlingPreset::Racing},
                   {2, HandlingPreset::Drift},
                   {3, HandlingPreset::Fun},
                   {4, HandlingPreset::Simulator}};  // unchanged from before the load
    for (const auto& row : presets) {
        // None of the choices 0 to 3 leads to this preset, so finding it after choice 4 means the
        // load left the setting alone.
        engine::vehicle_settings::setHandlingPreset(HandlingPreset::Simulator);
        choose(3, 1);
        Prefs::setInt(keys::CarPhyDB, row.carPhy);
        Prefs::setInt(keys::SeasonDB, row.carPhy);  // 0 day, 1 night, 2 snow, 3 and 4 switch none
        LevelScene s = loadLevel(rt_, 3);
        EXPECT_EQ(engine::vehicle_settings::handlingPreset(), row.preset) << row.carPhy;
        // With 3 or 4 no season is switched and all three stay on as the scene had them; this is
        // why each line accepts values above 2 as well.
        EXPECT_EQ(s.active("City_Day"), row.carPhy == 0 || row.carPhy > 2) << row.carPhy;
        EXPECT_EQ(s.active("City_Night"), row.carPhy == 1 || row.carPhy > 2) << row.carPhy;
        EXPECT_EQ(s.active("City_Snow"), row.carPhy == 2 || row.carPhy > 2) << row.carPhy;
    }
}

TEST_F(LevelSetup, QualityLevelByChoiceAndMemoryBand) {
    // A choice holds from its band floor up (Medium 1549 MB, High 2001, Ultra
    // 3001); above what the device holds it drops to the highest level it does.
    const struct {
        int graphic, memory, expected;
    } rows[] = {
        {0, 24576, 0}, {0, 1024, 0}, {1, 1548, 0}, {1, 1549, 1},  {1, 2000, 1}, {1, 2001, 1},
        {1, 24576, 1}, {2, 1548, 0}, {2, 1800, 1}, {2, 2001, 2},  {2, 3000, 2}, {2, 3001, 2},
        {2, 24576, 2}, {3, 1000, 0}, {3, 1800, 1}, {3, 2500, 2},  {3, 3000, 2}, {3, 3001, 3},
        {3, 24576, 3}, {3, 0, 0},    {9, 4096, 2}, {-1, 1024, 2},  // other values: unchanged
    };
    for (const auto& row : rows) {
        // Starting from 2 each time makes "unchanged" visible for the choices 9 and -1, and keeps
        // the result of one row out of the next.
        engine::quality::setLevel(2);
        // Memory and choice are set before the load, as the quality is picked without waiting for
        // a frame.
        engine::platform::setSystemMemoryMB(row.memory);
        Prefs::setInt(keys::GraphicSet, row.graphic);
        choose(0, 1);
        loadLevel(rt_);
        EXPECT_EQ(engine::quality::level(), row.expected) << row.graphic << " at " << row.memory << " MB";
    }
}

TEST_F(LevelSetup, CreationResetsScratchKeysAndFindsBothBanners) {
    // Values left by an earlier level. They must be gone before this one counts, or its result
    // would include old points.
    Prefs::setInt(keys::ScoreEarnedDB, 300);
    Prefs::setInt(keys::ScoreDeductedDB, 20);
    Prefs::setInt(keys::TotalCoinsDB, -5);
    Prefs::setInt(keys::DesScoreDB, 70);
    // As a stopped level would leave it. The new controller has to start time again, or the level
    // would never move.
    engine::Time::setTimeScale(0);
    choose(0, 3);
    LevelScene s = loadLevel(rt_);
    EXPECT_EQ(Prefs::getInt(keys::ScoreEarnedDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::ScoreDeductedDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::DesScoreDB), 70);  // the player car resets that one
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The panel covers the scene from its creation until the level start in the first frame, which
    // takes it away.
    EXPECT_TRUE(s.active("LoadingPanel"));
    // Both are created after the controller in the scene, yet found when it is created.
    EXPECT_EQ(s.gm->AdCallerScriptComboObj.get(), s.ads);
    EXPECT_EQ(s.gm->RectangleBannerAd_aaScript.get(), s.banner);
    rt_.frame(kFrame);
    EXPECT_FALSE(s.active("LoadingPanel"));
}

TEST_F(LevelSetup, OutOfRangeChoicesPlaceNoCar) {
    // After the last chase level: no car, no level object, but the helicopter.
    choose(0, 21);
    LevelScene s = loadLevel(rt_);
    // No row sets a time for level 21, so the value put in here survives, and the level start
    // takes it over as the full time.
    s.gm->timer = 55;
    rt_.frame(0);
    EXPECT_EQ(s.gm->PlayerCar.get(), nullptr);
    EXPECT_TRUE(s.active("Helicopter"));
    EXPECT_EQ(s.gm->Maxtimer, 55.0f);
    for (const char* track : kTracks) EXPECT_TRUE(s.active(track));  // no row applied

    // A car index the scene has no template for: the level objects still switch.
    choose(0, 4);
    // One past the car indices 0 to 7. The missing car must not keep the rest of the level start
    // from running.
    Prefs::setInt(keys::CarSelDB, 8);
    LevelScene noCar = loadLevel(rt_);
    rt_.frame(0);
    EXPECT_EQ(noCar.gm->PlayerCar.get(), nullptr);
    EXPECT_TRUE(noCar.active("Level_4"));
    EXPECT_TRUE(noCar.active("Helicopter"));

    // A scene with fewer spawn points than the level needs.
    Prefs::setInt(keys::CarSelDB, 0);
    choose(3, 10);
    // With 25 spawn points the entries end at 24, while destruction level 10 needs entry 29. No
    // car is placed, but the level object and the time are still set.
    LevelScene few = loadLevel(rt_, 3, 25);
    rt_.frame(0);
    EXPECT_EQ(few.gm->PlayerCar.get(), nullptr);
    EXPECT_TRUE(few.active("Des_Level_10"));
    EXPECT_EQ(few.gm->timer, 550.0f);

    // A mode outside 0..3 switches nothing and places nothing.
    Prefs::setInt(keys::ModeDB, 4);
    LevelScene none = loadLevel(rt_);
    rt_.frame(0);
    EXPECT_EQ(none.gm->PlayerCar.get(), nullptr);
    EXPECT_FALSE(none.active("Helicopter"));
    for (const char* t : kTraffic) EXPECT_TRUE(none.active(t));
}

}  // namespace
}  // namespace level_test
