// The autopilot smashes the props a destruction level still wants, fast
// enough to count, and says when the scene holds too few of them.

#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

using DestructionPilot = Arena;

// Level 1 wants 5 barrels, 5 traffic blocks, 5 lamp posts and 2 parked cars.
void scatter(int barrels, int blocks, int poles, int cars) {
    auto place = [](const char* tag, int n, float ring, Vec3 size) {
        for (int i = 0; i < n; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(n) * 2 * engine::kPi + ring * 0.01f;
            prop(tag, {std::cos(a) * ring, 0, std::sin(a) * ring}, size);
        }
    };
    place("BarrelProp", barrels, 60, {0.8f, 1.0f, 0.8f});
    place("TrafficBlock", blocks, 40, {1.0f, 0.8f, 0.5f});
    place("PoleProp", poles, 75, {0.3f, 3.0f, 0.3f});
    place("StaticCar", cars, 25, {1.8f, 1.4f, 4.2f});
}

TEST_F(DestructionPilot, SmashesEveryTargetOfTheLevel) {
    load(3, {0, 0.05f, -85}, 0, [] { scatter(7, 7, 7, 3); });
    auto done = [&] {
        return scorer->BarrelScore <= 0 && scorer->TrafficBlockScore <= 0 && scorer->LampPostScore <= 0 &&
               scorer->CarScore <= 0;
    };
    run(1.0f);
    ASSERT_EQ(scorer->BarrelScore, 5);
    run(240, done);
    EXPECT_TRUE(done()) << "left: barrels " << scorer->BarrelScore << ", blocks " << scorer->TrafficBlockScore
                        << ", poles " << scorer->LampPostScore << ", cars " << scorer->CarScore << "; trouble "
                        << pilot->trouble;
}

TEST_F(DestructionPilot, SaysWhichPropsAreTooFew) {
    load(3, {0, 0.05f, -85}, 0, [] { scatter(7, 2, 7, 3); });
    run(1.0f);
    EXPECT_EQ(pilot->trouble, "too few props: TrafficBlock 2 of 5");
}

}  // namespace
}  // namespace autopilot_test
