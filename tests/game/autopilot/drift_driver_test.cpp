// The autopilot links drifts with the drift handling: in a wide square most
// of its time is spent drifting, and in a cramped one it still drifts often
// enough to score, without rolling over. Started in a lane between walls, it
// drives out through a gap to the open ground beyond and drifts there.

#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

using DriftPilot = Arena;

TEST_F(DriftPilot, LinksDriftsWideAndCramped) {
    struct Case {
        float half;
        float minShare;
    };
    for (Case c : {Case{100, 0.6f}, Case{30, 0.15f}}) {
        SCOPED_TRACE("arena of " + std::to_string(2 * c.half) + " m");
        engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Drift);
        half = c.half;
        load(1, {0, 0.05f, -c.half * 0.6f}, 0);
        float drifting = 0;
        bool flipped = false;
        for (int i = 0; i < 60 * 60; ++i) {
            rt.frame(kFrame);
            if (car->isDrifting()) drifting += kFrame;
            flipped = flipped || car->transform().up().y < 0.3f;
        }
        EXPECT_GT(drifting / 60, c.minShare);
        EXPECT_FALSE(flipped);
        EXPECT_TRUE(pilot->trouble.empty()) << pilot->trouble;
        engine::destroy(&pilot->gameObject());
        rt.frame(kFrame);
    }
}

TEST_F(DriftPilot, LeavesALaneForOpenGround) {
    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Drift);
    // A lane 12 m wide along the south wall, closed at its ends, with an 8 m gap
    // halfway along into the open square.
    load(1, {-40, 0.05f, -94}, 90, [] {
        box("LaneWallW", {-37, 1.5f, -88}, {66, 3, 1});
        box("LaneWallE", {32, 1.5f, -88}, {56, 3, 1});
        box("LaneEndW", {-70, 1.5f, -94}, {1, 3, 12});
        box("LaneEndE", {60, 1.5f, -94}, {1, 3, 12});
    });
    float drifting = 0, inOpen = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        rt.frame(kFrame);
        const bool open = car->transform().position().z > -85;
        if (open) inOpen += kFrame;
        if (open && car->isDrifting()) drifting += kFrame;
    }
    EXPECT_GT(inOpen, 40);
    EXPECT_GT(drifting / 60, 0.4f);
}

}  // namespace
}  // namespace autopilot_test
