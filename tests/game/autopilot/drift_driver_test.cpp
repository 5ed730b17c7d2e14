// The autopilot links drifts with the drift handling: in a wide square most
// of its time is spent drifting, and in a cramped one it still drifts often
// enough to score, without rolling over.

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

}  // namespace
}  // namespace autopilot_test
