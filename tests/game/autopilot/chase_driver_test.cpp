// The autopilot hunts down a criminal car that flees round the arena and
// rams it until its health bar is empty.

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "tests/game/autopilot/autopilot_fixture.h"

namespace autopilot_test {
namespace {

// The criminal: drives a loop through four corners at its own speed; each
// new contact with the player takes a share of its health.
class Fleeing : public engine::Component {
public:
    float kmh = 60;
    float share = 0.2f;
    engine::Image* bar = nullptr;
    engine::CarController* self = nullptr;
    std::vector<Vec3> corners;
    size_t next = 0;
    void update() override {
        auto* ai = gameObject().getComponent<engine::VehicleAIDriver>();
        if (bar && bar->fillAmount() <= 0) {
            ai->throttleInput = 0, ai->brakeInput = 1;
            return;
        }
        Vec3 p = transform().position();
        if (std::hypot(p.x - corners[next].x, p.z - corners[next].z) < 12) next = (next + 1) % corners.size();
        Vec3 local = transform().inverseTransformPoint(corners[next]);
        ai->steerInput = std::clamp(std::atan2(local.x, local.z) * 2.0f, -1.0f, 1.0f);
        float v = self->speed();
        ai->throttleInput = v < kmh ? 1.0f : 0.0f;
        ai->brakeInput = v > kmh + 10 ? 0.5f : 0.0f;
    }
    void onCollisionEnter(const engine::Collision& c) override {
        if (c.gameObject && c.gameObject->transform().root()->gameObject().compareTag("Player") && bar)
            bar->setFillAmount(bar->fillAmount() - share);
    }
};

using ChasePilot = Arena;

TEST_F(ChasePilot, RamsAFleeingCriminalUntilItsHealthIsGone) {
    engine::Image* bar = nullptr;
    Fleeing* fleeing = nullptr;
    load(0, {0, 0.05f, -80}, 0, [&] {
        auto* health = GameObject::create("EnemyHealthbar");
        health->setTag("EnemyHealthbar");
        bar = health->addComponent<engine::Image>();
        auto* criminal = GameObject::create("Criminal");
        criminal->setTag("EnemyCar");
        criminal->transform().setPositionAndRotation({-60, 0.05f, 0}, engine::Quat::euler(0, 90, 0));
        auto* controller = engine::vehicle::buildCar(*criminal);
        controller->playerInput = false;
        criminal->addComponent<engine::VehicleAIDriver>();
        fleeing = criminal->addComponent<Fleeing>();
        fleeing->bar = bar;
        fleeing->self = controller;
        fleeing->corners = {{60, 0, -60}, {60, 0, 60}, {-60, 0, 60}, {-60, 0, -60}};
    });
    run(150, [&] { return bar->fillAmount() <= 0; });
    EXPECT_LE(bar->fillAmount(), 0.0f) << "trouble: " << pilot->trouble;
    EXPECT_LT(pilot->resets, 3);
    EXPECT_LT(engine::Time::time(), 150.0f);
}

}  // namespace
}  // namespace autopilot_test
