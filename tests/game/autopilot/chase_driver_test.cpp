// The autopilot hunts down a criminal car that flees round the arena and
// rams it until its health bar is empty.

#include "tests/game/autopilot/autopilot_fixture.h"
#include "tests/game/autopilot/playable_levels.h"

namespace autopilot_test {
namespace {

using ChasePilot = Arena;

TEST_F(ChasePilot, RamsAFleeingCriminalUntilItsHealthIsGone) {
    engine::Image* bar = nullptr;
    load(0, {0, 0.05f, -80}, 0, [&] {
        auto* health = GameObject::create("EnemyHealthbar");
        health->setTag("EnemyHealthbar");
        bar = health->addComponent<engine::Image>();
        auto* criminal = GameObject::create("Criminal");
        criminal->setTag("EnemyCar");
        criminal->transform().setPositionAndRotation({-60, 0.05f, 0}, engine::Quat::euler(0, 90, 0));
        engine::vehicle::buildCar(*criminal)->playerInput = false;
        criminal->addComponent<engine::VehicleAIDriver>();
        criminal->addComponent<playable::FleeingCar>()->share = 0.2f;
    });
    run(150, [&] { return bar->fillAmount() <= 0; });
    EXPECT_LE(bar->fillAmount(), 0.0f) << "trouble: " << pilot->trouble;
    EXPECT_LT(pilot->resets, 3);
    EXPECT_LT(engine::Time::time(), 150.0f);
}

}  // namespace
}  // namespace autopilot_test
