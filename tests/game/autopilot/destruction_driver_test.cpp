// The autopilot smashes the props a destruction level still wants, fast
// enough to count, leaves those it cannot get at, and says when the scene
// holds too few of them.

#include "game/autopilot/destruction_driver.h"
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

// A barrel shut in a pen of walls, nearest the start and straight ahead.
GameObject* pennedBarrel(Vec3 at) {
    for (Vec3 side : {Vec3{0, 0, 2.5f}, Vec3{0, 0, -2.5f}, Vec3{2.5f, 0, 0}, Vec3{-2.5f, 0, 0}}) {
        const bool alongX = side.x == 0;
        box("Pen", at + side + Vec3{0, 1, 0}, alongX ? Vec3{5.6f, 2, 0.6f} : Vec3{0.6f, 2, 5.6f});
    }
    return prop("BarrelProp", at, {0.8f, 1.0f, 0.8f});
}

TEST_F(DestructionPilot, LeavesAPropShutInAndSmashesTheRest) {
    GameObject* penned = nullptr;
    load(3, {0, 0.05f, -85}, 0, [&] {
        scatter(7, 7, 7, 3);
        penned = pennedBarrel({0, 0, -60});
    });
    engine::Ref<GameObject> pen(penned);
    run(0.5f);
    // Looked at on its own, the driver sets the penned barrel aside at once and takes another.
    game::autopilot::DestructionDriver driver;
    game::autopilot::Drive d{*car, car->transform(), car->speed(), kFrame, engine::Time::timeAsDouble()};
    driver.drive(d, scorer);
    ASSERT_NE(driver.target(), nullptr);
    EXPECT_NE(driver.target(), penned);
    EXPECT_TRUE(driver.setAside(penned, d.now));
    // And the autopilot wins the level without ever pressing into the pen.
    auto done = [&] {
        return scorer->BarrelScore <= 0 && scorer->TrafficBlockScore <= 0 && scorer->LampPostScore <= 0 &&
               scorer->CarScore <= 0;
    };
    run(200, done);
    EXPECT_TRUE(done()) << "trouble " << pilot->trouble;
    EXPECT_TRUE(pen.get() && pen->activeInHierarchy());
    EXPECT_EQ(pilot->resets, 0);
}

// A run at a prop: fast enough when it gets there, and a turn the car can make at its speed.
TEST(DestructionRun, NeedsSpeedAtTheEndAndATurnItCanMake) {
    struct Case {
        float kmh, gap, off;
        bool can;
    } cases[] = {
        {0, 50, 0, true},     // a long straight run from a standstill
        {0, 15, 0, false},    // too short to get fast enough
        {60, 5, 0, true},     // fast already
        {30, 35, 10, true},   // a gentle bend
        {70, 15, 40, false},  // far too sharp at that speed
        {20, 50, 45, true},   // sharp, but slow and with room
        {40, 30, 95, false},  // behind the car
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::autopilot::canRunAt(c.kmh, c.gap, c.off), c.can)
            << c.kmh << " km/h, " << c.gap << " m, " << c.off << " degrees";
}

// Where a run may start: open ground (a loose prop there is pushed or smashed), not in a building
// however tall, on lot furniture or past the edge of the world.
TEST_F(DestructionPilot, StartsRunsOnOpenGroundOnly) {
    load(3, {0, 0.05f, -85}, 0, [] {
        box("Tower", {30, 20, 30}, {20, 40, 20});
        box("Cabin", {-30, 1.3f, 30}, {6, 2.6f, 3});
        prop("Crate", {0, 0, 40});
    });
    run(0.2f);
    using game::autopilot::openGround;
    EXPECT_TRUE(openGround({10, 0, 10}, 0));
    EXPECT_FALSE(openGround({30, 0, 30}, 0)) << "inside a tower taller than any ray from near the ground sees";
    EXPECT_FALSE(openGround({-30, 0, 30}, 0)) << "on a site cabin";
    EXPECT_TRUE(openGround({0, 0, 40}, 0)) << "a loose prop is smashed or pushed";
    EXPECT_FALSE(openGround({0, 0, 3 * half}, 0)) << "off the edge of the world";
}

TEST_F(DestructionPilot, SaysWhichPropsAreTooFew) {
    load(3, {0, 0.05f, -85}, 0, [] { scatter(7, 2, 7, 3); });
    run(1.0f);
    EXPECT_EQ(pilot->trouble, "too few props: TrafficBlock 2 of 5");
}

}  // namespace
}  // namespace autopilot_test
