// Destruction targets: set-up by level, the objective text, the controller's
// task flags in the last 30 s and completion reported once.

#include <array>

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using P = PlayerResetScriptt;
using Counter = int P::*;

// The three arrays run in parallel: column k names a counter, its starting count and its task. The
// column order is also the order of the numbers in the objective text. taskOf is 1-based, so tests
// subtract 1 before indexing the array from tasks().
struct LevelRow {
    int level;
    Counter counter[4];
    int count[4];
    int taskOf[4];  // the Task (1..4) that follows each column
};

// Level 2 is the one row where columns and tasks differ: its barrels belong to Task2 and its
// window glass, the last column, to Task1. In the other rows column k goes with task k.
const LevelRow kLevels[] = {
    {1, {&P::BarrelScore, &P::TrafficBlockScore, &P::LampPostScore, &P::CarScore}, {5, 5, 5, 2}, {1, 2, 3, 4}},
    {2,
     {&P::BarrelScore, &P::TrafficBlockScore, &P::TrafficSignsScore, &P::WindowGlassScore},
     {10, 10, 7, 2},
     {2, 3, 4, 1}},
    {3, {&P::BarrelScore, &P::TrafficBlockScore, &P::CrateScore, &P::BricksScore}, {8, 10, 8, 3}, {1, 2, 3, 4}},
    {4, {&P::BarrelScore, &P::ScaffoldingScore, &P::WindowGlassScore, &P::BricksScore}, {10, 3, 8, 8}, {1, 2, 3, 4}},
    {5, {&P::BarrelScore, &P::DoorScore, &P::TrafficBlockScore, &P::OxygenTankScore}, {8, 4, 8, 8}, {1, 2, 3, 4}},
    {6, {&P::BarrelScore, &P::WindowGlassScore, &P::TrafficBlockScore, &P::CarScore}, {8, 5, 8, 5}, {1, 2, 3, 4}},
    {7, {&P::BarrelScore, &P::WindowGlassScore, &P::DoorScore, &P::ScaffoldingScore}, {10, 5, 6, 5}, {1, 2, 3, 4}},
    {8, {&P::CrateScore, &P::WindowGlassScore, &P::BricksScore, &P::CarScore}, {10, 8, 6, 6}, {1, 2, 3, 4}},
    {9, {&P::CrateScore, &P::WindowGlassScore, &P::BarrelScore, &P::WaterTankScore}, {14, 10, 8, 8}, {1, 2, 3, 4}},
    {10,
     {&P::CrateScore, &P::WindowGlassScore, &P::TrafficSignsSpecialScore, &P::WaterTankScore},
     {14, 10, 8, 8},
     {1, 2, 3, 4}},
};

// This list lets a test check that counters a level does not use stay at 0. A counter left out of
// it would go unchecked there.
const Counter kAllCounters[] = {
    &P::BarrelScore,       &P::LampPostScore,    &P::TrafficSignsScore, &P::TrafficSignsSpecialScore,
    &P::TrafficBlockScore, &P::BricksScore,      &P::WindowGlassScore,  &P::DoorScore,
    &P::CrateScore,        &P::WoodenFenceScore, &P::OxygenTankScore,   &P::ScaffoldingScore,
    &P::WaterTankScore,    &P::CarScore,
};

// Index 0 holds Task1, so one comparison covers all four flags and also catches a flag that is up
// when it should be down.
std::array<bool, 4> tasks(const GameManagerzz& gm) { return {gm.Task1, gm.Task2, gm.Task3, gm.Task4}; }

// The counters must hold the row's counts and the text must list them in column order, with five,
// four and five tabs between the numbers.
TEST(PlayerResetScripttObjectives, EachLevelSetsItsFourTargetsAndTheTabbedText) {
    // Indexed by level - 1. The strings are spelled out rather than built from kLevels, so a wrong
    // count in the table shows up as a mismatch.
    const std::string expected[] = {
        "5\t\t\t\t\t5\t\t\t\t5\t\t\t\t\t2",   "10\t\t\t\t\t10\t\t\t\t7\t\t\t\t\t2",
        "8\t\t\t\t\t10\t\t\t\t8\t\t\t\t\t3",  "10\t\t\t\t\t3\t\t\t\t8\t\t\t\t\t8",
        "8\t\t\t\t\t4\t\t\t\t8\t\t\t\t\t8",   "8\t\t\t\t\t5\t\t\t\t8\t\t\t\t\t5",
        "10\t\t\t\t\t5\t\t\t\t6\t\t\t\t\t5",  "10\t\t\t\t\t8\t\t\t\t6\t\t\t\t\t6",
        "14\t\t\t\t\t10\t\t\t\t8\t\t\t\t\t8", "14\t\t\t\t\t10\t\t\t\t8\t\t\t\t\t8",
    };
    for (const LevelRow& row : kLevels) {
        SCOPED_TRACE(row.level);
        CarFixture fx(3, row.level);
        fx.load();
        fx.rt.frame(kStep);
        EXPECT_EQ(fx.objective->text, expected[row.level - 1]);
        for (Counter c : kAllCounters) {
            // A counter the level does not name keeps 0. On level 3, CrateScore matches column 2
            // and wants 8, while DoorScore matches nothing and wants 0.
            int want = 0;
            for (int k = 0; k < 4; ++k)
                if (row.counter[k] == c) want = row.count[k];
            EXPECT_EQ(fx.script->*c, want);
        }
        EXPECT_FALSE(fx.gm->LevelClear);
    }
}

// With just one target left open, the flag that rises can only come from that column. On level 2,
// column 1 leaves barrels open, so want[2 - 1], which is Task2, is the one expected.
TEST(PlayerResetScripttObjectives, TaskFlagsFollowTheirColumnInTheLastThirtySeconds) {
    for (const LevelRow& row : kLevels) {
        for (int column = 0; column < 4; ++column) {
            // 29.9 and 30.0 sit on the two sides of the limit: exactly 30 s left still raises no
            // flag.
            for (float timeLeft : {20.0f, 29.9f, 30.0f, 120.0f}) {
                SCOPED_TRACE("level " + std::to_string(row.level) + " column " + std::to_string(column + 1) + " with " +
                             std::to_string(timeLeft) + " s left");
                CarFixture fx(3, row.level);
                fx.load();
                // Written after load, which would otherwise replace these values with the level's
                // own counts. The 2 left in one column also keeps the level from completing.
                for (int k = 0; k < 4; ++k) fx.script->*(row.counter[k]) = k == column ? 2 : 0;
                fx.gm->timer = timeLeft;
                fx.rt.frame(kStep);
                std::array<bool, 4> want{};
                if (timeLeft < 30) want[static_cast<size_t>(row.taskOf[column] - 1)] = true;
                EXPECT_EQ(tasks(*fx.gm), want);
                EXPECT_FALSE(fx.gm->LevelClear);
            }
        }
    }
}

// The flags are worked out again from the counters each time, so one that was raised has to drop
// when its target is met.
TEST(PlayerResetScripttObjectives, FlagsFallBackOnceATargetIsMet) {
    // Level 3 with 20 s left and 2 crates to go.
    CarFixture fx(3, 3);
    fx.load();
    fx.gm->timer = 20;
    fx.rt.frame(kStep);
    // The counters still hold 8, 10, 8 and 3 here, so all four targets are open.
    EXPECT_EQ(tasks(*fx.gm), (std::array<bool, 4>{true, true, true, true}));
    fx.script->BarrelScore = 0;
    fx.script->TrafficBlockScore = 0;
    fx.script->CrateScore = 2;
    // A count below zero is met just like zero, yet the text prints it as it is.
    fx.script->BricksScore = -1;
    fx.rt.frame(kStep);
    EXPECT_EQ(tasks(*fx.gm), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(fx.objective->text, "0\t\t\t\t\t0\t\t\t\t2\t\t\t\t\t-1");
    EXPECT_FALSE(fx.gm->LevelClear);
}

// With no targets set, all counters are 0, which looks the same as four met targets. Completion
// must therefore depend on the level having targets as well.
TEST(PlayerResetScripttObjectives, LevelsOutsideTheRangeHaveNoTargets) {
    for (int level : {0, 11, -3}) {
        SCOPED_TRACE(level);
        CarFixture fx(3, level);
        fx.load();
        fx.objective->text = "as authored";
        // Well inside the last 30 s, so time alone cannot be what keeps the flags down.
        fx.gm->timer = 10;
        fx.run(0.5f);
        EXPECT_EQ(fx.objective->text, "as authored");
        for (Counter c : kAllCounters) EXPECT_EQ(fx.script->*c, 0);
        EXPECT_FALSE(fx.gm->LevelClear) << "no targets is not a cleared level";
        EXPECT_EQ(tasks(*fx.gm), (std::array<bool, 4>{}));
    }
}

TEST(PlayerResetScripttObjectives, OtherModesWriteNoObjectives) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        CarFixture fx(mode, 1);
        fx.load();
        fx.objective->text = "as authored";
        fx.gm->timer = 10;
        fx.run(0.5f);
        EXPECT_EQ(fx.objective->text, "as authored");
        // Level 1 would give 5 barrels in mode 3, so a 0 shows that the set-up was skipped too.
        EXPECT_EQ(fx.script->BarrelScore, 0);
        EXPECT_FALSE(fx.gm->LevelClear);
        EXPECT_EQ(tasks(*fx.gm), (std::array<bool, 4>{}));
    }
}

TEST(PlayerResetScripttObjectives, LevelOneCompletesOnceWhenAllFourTargetsAreSmashed) {
    CarFixture fx(3, 1);
    std::vector<engine::GameObject*> props;
    fx.load([&](engine::Scene&) {
        // Level 1 asks for 5, 5, 5 and 2. The third static car is a spare, to be hit after
        // completion.
        const std::pair<const char*, int> targets[] = {
            {"BarrelProp", 5}, {"TrafficBlock", 5}, {"PoleProp", 5}, {"StaticCar", 3}};
        for (auto [tag, n] : targets)
            for (int k = 0; k < n; ++k) props.push_back(fx.prop(tag, {static_cast<float>(props.size()), 0, 5}));
    });
    fx.arm();
    // Each hit and its wait take about 0.54 s, so the 18 hits end in under 10 s, long before the
    // timer runs down.
    fx.gm->timer = 100;
    auto smash = [&](engine::GameObject* p) {
        fx.hit(p, 75);
        fx.run(0.52f);  // past the cool-down
    };
    // There are 18 props, so this loop smashes indexes 0 to 15: the three full groups and one car.
    // One car is then still open and the level must not be clear.
    for (size_t k = 0; k + 2 < props.size(); ++k) {
        smash(props[k]);
        EXPECT_FALSE(fx.gm->LevelClear) << "after prop " << k;
    }
    smash(props[props.size() - 2]);  // the second static car
    EXPECT_TRUE(fx.gm->LevelClear);
    EXPECT_FALSE(fx.script->DestructionLevelCompleteBool);
    // 100 + 50 + 100 + 100 = 350 points.
    EXPECT_EQ(fx.key(keys::DesScoreDB), 5 * 20 + 5 * 10 + 5 * 20 + 2 * 50);

    // Hits keep scoring but completion is not reported again, not even after
    // the car is enabled anew and its targets are met once more.
    fx.gm->LevelClear = false;
    smash(props.back());
    EXPECT_EQ(fx.key(keys::DesScoreDB), 5 * 20 + 5 * 10 + 5 * 20 + 3 * 50);
    // Enabling again restores the level's counts and clears the destruction score, as the next two
    // checks show.
    fx.script->setEnabled(false);
    fx.script->setEnabled(true);
    EXPECT_EQ(fx.script->BarrelScore, 5);
    EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
    // All four targets are met again without a hit, which would be enough to complete the level if
    // the report could repeat.
    fx.script->BarrelScore = fx.script->TrafficBlockScore = fx.script->LampPostScore = fx.script->CarScore = 0;
    fx.run(0.1f);
    EXPECT_FALSE(fx.gm->LevelClear);
}

}  // namespace
}  // namespace game::test
