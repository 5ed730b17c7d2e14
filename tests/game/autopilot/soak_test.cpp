// The soak's judgement on made-up runs (a table: what grows is named, what
// only wobbles is not), and a real soak of the playable fixture with the
// autopilot. PURSUIT_SOAK_MINUTES=30 (the soak-fixture target) plays every
// mode that long.

#include "game/autopilot/soak.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "game/autopilot/level_check.h"
#include "tests/game/autopilot/playable_levels.h"

namespace {

using game::soak::Sample;
using game::soak::Visit;
using testing::HasSubstr;

// What a second of a visit shows, by the second (t) and the visit's number (k).
struct Gauge {
    // The defaults are flat, so a case that overrides one gauge can only be faulted for that
    // gauge.
    std::function<double(int t, int k)> objects = [](int, int) { return 500; };
    std::function<double(int t, int k)> routines = [](int, int) { return 4; };
    std::function<double(int t, int k)> memory = [](int, int) { return 200; };
    std::function<double(int t, int k)> frameMs = [](int, int) { return 1.0; };
};

// A run: the menu, then each level of `levels` in turn for `seconds`, each followed by the menu.
std::vector<Visit> run(const std::vector<int>& levels, int seconds, const Gauge& level, const Gauge& menu = {}) {
    std::vector<Visit> visits;
    // Time runs on through all the visits and is stepped before it is stored, so the first sample
    // stands at 1 s. With 60 s levels, the menu visit that follows level k ends at 5 + 65 * (k +
    // 1) seconds: 200 s, or 03:20, for k = 2 and 590 s, or 09:50, for k = 8.
    double time = 0;
    auto stay = [&](int lv, int length, int k, const Gauge& g) {
        Visit v{lv, {}};
        for (int t = 0; t < length; ++t) {
            Sample s;
            s.time = ++time;
            s.inPlay = t >= 2;  // two seconds of loading first
            // Loading samples carry 9000 objects and 50 ms frames, far from the level figures. A
            // judgement that counted them would not report the 500 objects or 1.000 ms that the
            // cases expect.
            s.objects = static_cast<size_t>(s.inPlay ? g.objects(t, k) : 9000);
            s.invokes = 1;
            // Routines and memory follow their gauges during loading too; only objects and frame
            // cost get loading figures.
            s.routines = static_cast<size_t>(g.routines(t, k));
            s.residentMB = g.memory(t, k);
            s.frameMs = s.inPlay ? g.frameMs(t, k) : 50;
            v.samples.push_back(s);
        }
        visits.push_back(v);
    };
    // The opening menu and the menu after the first level both see k = 0, because k rises only
    // after that second stay. Nine levels thus give ten menu visits, with the last at k = 8.
    int k = 0;
    stay(0, 5, k, menu);
    for (int lv : levels) {
        stay(lv, seconds, k, level);
        stay(0, 5, k++, menu);
    }
    return visits;
}

TEST(SoakJudge, NamesWhatGrowsAndLetsWobblesBe) {
    // Three turns of three levels make k run from 0 to 8, and level 1 comes up at k = 0, 3 and 6.
    // Objects at 500 + 40k therefore read 500, 620 and 740 there, and frames at 1 + 0.5k end at 4
    // ms.
    const std::vector<int> turn = {1, 10, 20, 1, 10, 20, 1, 10, 20};
    Gauge flat;
    struct Case {
        const char* what;
        std::vector<Visit> visits;
        // Only part of a fault's text, so a case can leave out the figures that do not matter to
        // it.
        const char* fault;  // null: the run is flat
    } cases[] = {
        {"all flat", run(turn, 60, flat), nullptr},
        {"a few objects more, within the slack",
         run(turn, 60, {.objects = [](int, int k) { return 500.0 + 3 * (k % 2); }}), nullptr},
        {"objects left behind by every level", run(turn, 60, {.objects = [](int, int k) { return 500.0 + 40 * k; }}),
         "objects at the start of level 1: 500 then 740 over 3 visits"},
        {"routines that never end, seen in the menu",
         run(turn, 60, flat, {.routines = [](int, int k) { return 2.0 + 3 * k; }}),
         "routines at the start of the menu: 2 then 26 over 9 visits"},
        {"objects that pile up during a long level",
         run({1, 2}, 400, {.objects = [](int t, int) { return 500.0 + t; }}), "objects grew in level 1"},
        {"bursts of sparks come and go in a long level",
         run({1, 2}, 400, {.objects = [](int t, int) { return t % 10 == 0 ? 500.0 : 620.0; }}), nullptr},
        {"memory that keeps growing", run(turn, 60, flat, {.memory = [](int, int k) { return 200.0 + 4 * k; }}),
         "memory in the menu: 208.0 MB at 03:20, 232.0 MB at 09:50"},
        {"memory taken by the first turn and kept",
         run(turn, 60, flat, {.memory = [](int, int k) { return k < 2 ? 150.0 + 20 * k : 200.0; }}), nullptr},
        {"frames that get slower level after level",
         run(turn, 60, {.frameMs = [](int, int k) { return 1.0 + 0.5 * k; }}),
         "frame cost in level 1: 1.000 ms then 4.000 ms over 3 visits"},
        {"frames that get slower during a long level",
         run({1, 2}, 400, {.frameMs = [](int t, int) { return 1.0 + t / 100.0; }}), "frame cost grew in level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::soak::Verdict v = game::soak::judge(c.visits);
        // A flat run must have no fault at all, while a growing one needs just the named fault
        // among others: objects left behind by every level also pile up in levels 10 and 20.
        if (!c.fault) {
            EXPECT_TRUE(v.passed()) << testing::PrintToString(v.faults);
            continue;
        }
        EXPECT_THAT(v.faults, testing::Contains(HasSubstr(c.fault)));
    }
}

TEST(SoakJudge, SaysWhatItCompared) {
    // Two levels bring three menu visits, yet the summary is expected to compare two of them.
    game::soak::Verdict v = game::soak::judge(run({1, 1}, 60, {}));
    EXPECT_TRUE(v.passed());
    EXPECT_THAT(v.summary, HasSubstr("objects at the start of level 1: 500 then 500 over 2 visits\n"));
    EXPECT_THAT(v.summary, HasSubstr("frame cost in the menu: 1.000 ms then 1.000 ms over 2 visits\n"));
    EXPECT_THAT(v.summary, HasSubstr("memory in the menu: 200.0 MB"));
}

TEST(SoakTurn, FirstMiddleAndLastLevelOrEveryOne) {
    // The middle level is half the count, 10 of 20 and 5 of 10. With 4 levels, each one is in the
    // turn.
    EXPECT_EQ(game::soak::levelsInTurn(20), (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(game::soak::levelsInTurn(10), (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(game::soak::levelsInTurn(4), (std::vector<int>{1, 2, 3, 4}));
}

using Soak = playable::PlayableTest;

TEST_F(Soak, ThePlayableLevelsStayFlat) {
    const char* env = std::getenv("PURSUIT_SOAK_MINUTES");
    // atof gives 0 for text that is not a number, so an unset, unreadable, zero or negative
    // setting falls back to the short soak of 3 minutes in chase mode.
    const double minutes = env ? std::atof(env) : 0;
    game::soak::Options o;
    o.frameDt = level_test::kFrame;
    o.minutes = minutes > 0 ? minutes : 3;
    o.freeRideSeconds = minutes > 0 ? 300 : 60;
    std::vector<std::string> modes = {"chase"};
    if (minutes > 0) modes = {"chase", "drift", "freeride", "destruction"};
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        game::soak::Result r = game::soak::run(
            mode, o, [&] { rt_.frame(level_test::kFrame); }, stdout);
        EXPECT_TRUE(r.verdict.passed()) << testing::PrintToString(r.verdict.faults);
        // It played: levels in turn with the menu between them, and it measured.
        ASSERT_GE(r.visits.size(), 5u);
        // The size check above ends the test when visits are missing, so these fixed indexes stay
        // in range.
        EXPECT_EQ(r.visits[0].level, 0);
        EXPECT_EQ(r.visits[1].level, 1);
        EXPECT_EQ(r.visits[2].level, 0);
        // The last sample of the first level is taken because loading should be long over by then.
        const Sample& late = r.visits[1].samples.back();
        EXPECT_TRUE(late.inPlay);
        EXPECT_GT(late.objects, 100u);
        EXPECT_GT(late.residentMB, 10);
        EXPECT_GT(late.frameMs, 0);
        // Sample times are in seconds, so a 3 minute soak must reach at least 180.
        EXPECT_GE(r.visits.back().samples.back().time, o.minutes * 60);
    }
}

}  // namespace
