// Free ride: the autopilot cruises round the road's reset points.

#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

using CruisePilot = Arena;

TEST_F(CruisePilot, CruisesRoundTheRoadPoints) {
    load(2, {-70, 0.05f, -70}, 0, [] {
        auto* road = GameObject::create("Road");
        road->setTag("Path1");
        int i = 0;
        for (Vec3 p : {Vec3{-70, 0, -70}, Vec3{-70, 0, 70}, Vec3{70, 0, 70}, Vec3{70, 0, -70}})
            GameObject::create("Point" + std::to_string(i++), road)->transform().setPosition(p);
    });
    Vec3 last = car->transform().position();
    float driven = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        rt.frame(kFrame);
        Vec3 p = car->transform().position();
        driven += std::hypot(p.x - last.x, p.z - last.z);
        last = p;
    }
    EXPECT_GT(driven, 700.0f);
    EXPECT_EQ(pilot->resets, 0);
    // It stayed near the loop: never in the middle of the square.
    EXPECT_GT(std::max(std::abs(last.x), std::abs(last.z)), 45.0f);
}

}  // namespace
}  // namespace autopilot_test
