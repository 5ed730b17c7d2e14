// The way the chase autopilot drives along the roads: its lanes keep off the
// pads and ramp mouths that rays cannot see, and a nitro kick is taken only
// where the bends ahead allow that much more speed.

#include "game/autopilot/path_follower.h"

#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

using game::autopilot::CarLimits;
using game::autopilot::PathFollower;

using LaneRays = Arena;

// Points 2 m apart from `from` along +z for `straight` metres, then (when
// `radius` > 0) a quarter turn to the right of that radius.
std::vector<Vec3> way(Vec3 from, float straight, float radius = 0) {
    std::vector<Vec3> out;
    for (float d = 0; d <= straight; d += 2) out.push_back(from + Vec3{0, 0, d});
    if (radius > 0) {
        const Vec3 centre = from + Vec3{radius, 0, straight};
        for (float a = 0; a <= 90; a += 2 / radius * engine::kRad2Deg)
            out.push_back(centre +
                          Vec3{-radius * std::cos(a * engine::kDeg2Rad), 0, radius * std::sin(a * engine::kDeg2Rad)});
        const Vec3 exit = out.back();
        for (float d = 2; d <= 60; d += 2) out.push_back(exit + Vec3{d, 0, 0});
    }
    return out;
}

TEST_F(LaneRays, KeepOffAPadInTheLane) {
    load(0, {60, 0.05f, -80}, 0);
    run(0.2f);
    PathFollower follower;
    follower.setPath(way({0, 0, -60}, 120));
    // Nothing stands on the road: every lane is free as far as it looks.
    EXPECT_EQ(follower.clearAhead(2, 50, 1.3f, &car->gameObject(), nullptr), 50.0f);

    // A pad 20 m on, 2 m right of the middle of the road.
    follower.setHazards({{{2, 0, -40}, 2.6f}});
    EXPECT_NEAR(follower.clearAhead(2, 50, 1.3f, &car->gameObject(), nullptr), 17.4f, 1.0f);
    EXPECT_NEAR(follower.clearAhead(0, 50, 1.3f, &car->gameObject(), nullptr), 17.4f, 1.0f) << "its edge reaches there";
    EXPECT_EQ(follower.clearAhead(-3, 50, 1.3f, &car->gameObject(), nullptr), 50.0f);
    EXPECT_LE(follower.clearestLateral(2, 2, 4, 50, &car->gameObject(), nullptr), -2.0f);
    // Out of reach, or passed, it does not count.
    EXPECT_EQ(follower.clearAhead(2, 15, 1.3f, &car->gameObject(), nullptr), 15.0f);
    follower.setHazards({{{2, 0, -65}, 2.6f}});
    EXPECT_EQ(follower.clearAhead(2, 50, 1.3f, &car->gameObject(), nullptr), 50.0f);
}

TEST_F(LaneRays, AKickBeforeASharpTurnIsTooFast) {
    load(0, {60, 0.05f, -80}, 0);
    run(0.2f);
    PathFollower follower;
    CarLimits limits;  // 9 m/s² round bends, 7 braking
    // A junction's turn, 10 m round, 100 m on: it is made at about 9.5 m/s,
    // so from there the car may be going at most about 38 m/s.
    follower.setPath(way({0, 0, -60}, 100, 10));
    EXPECT_GE(follower.fastestFrom(20, limits, 200), 20.0f) << "the turn is beyond braking reach of 20 m/s";
    EXPECT_LT(follower.fastestFrom(45, limits, 200), 42.0f);
    EXPECT_GT(follower.fastestFrom(45, limits, 200), 30.0f);
    // On a straight only the end of the way, where the criminal will be, limits it.
    follower.setPath(way({0, 0, -60}, 120));
    EXPECT_GE(follower.fastestFrom(45, limits, 200), 45.0f);
    EXPECT_LT(follower.fastestFrom(45, limits, 60), 45.0f);
}

}  // namespace
}  // namespace autopilot_test
