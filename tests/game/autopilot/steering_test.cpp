// The autopilot's feelers and lane rays: a level keeps the player car, props
// and traffic under one object, and only the car's own body is passed over.

#include "game/autopilot/steering.h"

#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

using Feelers = Arena;

TEST_F(Feelers, SeeWhatSharesTheCarsLevelObjectButNotTheCarItself) {
    GameObject* level = nullptr;
    GameObject* crate = nullptr;
    load(0, {0, 0.05f, -80}, 0, [&] {
        level = GameObject::create("Level");
        crate = prop("Crate", {0, 0, -68});
        crate->transform().setParent(&level->transform());
    });
    car->transform().root()->setParent(&level->transform());
    run(0.5f);
    ASSERT_EQ(car->transform().root(), &level->transform());

    const game::autopilot::Clearance seen = game::autopilot::feel(car->transform(), 30);
    EXPECT_LT(seen.centre, 15.0f) << "the crate 12 m ahead";
    EXPECT_EQ(seen.ahead, crate);
    // Bodies do not count when asked: only walls turn the car.
    EXPECT_EQ(game::autopilot::feel(car->transform(), 30, nullptr, false).centre, 30.0f);
    // Nor does what is to be ignored.
    EXPECT_EQ(game::autopilot::feel(car->transform(), 30, crate).centre, 30.0f);

    // A line through the car's own body is free up to the crate.
    const Vec3 from = car->transform().position() + Vec3{0, 0.5f, -1.5f};
    EXPECT_NEAR(game::autopilot::freeAlong(from, from + Vec3{0, 0, 20}, &car->gameObject(), nullptr), 13.1f, 1.0f);
    EXPECT_LT(game::autopilot::freeAlong(from, from + Vec3{0, 0, 5}, &car->gameObject(), nullptr), 0.0f);
}

}  // namespace
}  // namespace autopilot_test
