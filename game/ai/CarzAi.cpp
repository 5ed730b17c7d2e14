/*
 * Slides the car along Target1 and, after the last point, begins the route again with the model
 * put back at a marker. speed doubles as the stop switch: the trigger handlers set it to 0 or to
 * the cruise speed, and update does nothing while it is 0.
 */
#include "game/ai/CarzAi.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/point_mover.h"

namespace game {
namespace {
// Used whenever something leaves the trigger volume, so a different speed set in the scene lasts
// only until the first exit.
constexpr float kCruise = 8.0f;
constexpr float kTurnRate = 9.0f;
}  // namespace

void CarzAi::start() {
    if (!_me) _me = &transform();
}

void CarzAi::update() {
    if (speed <= 0) return;
    const float dt = engine::Time::deltaTime();
    if (ai::stepAlongPoints(transform(), _me.get(), Target1, i, speed * dt, kTurnRate * dt)) {
        i += 1;
        if (i >= ai::pointCount(Target1)) {
            // Without a marker or a model the jump is skipped but i still returns to 0, so the car
            // heads from the last point to the first.
            const engine::GameObject* marker = CarStartPosCube.get();
            if (engine::GameObject* model = AiCarModel.get(); model && marker)
                model->transform().setPositionAndRotation(marker->transform().position(),
                                                          marker->transform().rotation());
            i = 0;
        }
    }
    ai::spinWheels({&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, ai::kWheelSpin * dt);
}

void CarzAi::onTriggerEnter(engine::GameObject& other) {
    // Only "AiCar" here: the traffic's "AICar" does not hold it up.
    if (other.compareTag(ai::kPlayer) || other.compareTag(ai::kAiCar)) speed = 0;
}

void CarzAi::onTriggerExit(engine::GameObject&) { speed = kCruise; }

PURSUIT_COMPONENT(CarzAi) {
    t.field("Target1", &CarzAi::Target1);
    t.field("speed", &CarzAi::speed);
    t.field("_me", &CarzAi::_me);
    t.field("i", &CarzAi::i);
    t.field("Wheel_RR", &CarzAi::Wheel_RR);
    t.field("Wheel_RL", &CarzAi::Wheel_RL);
    t.field("Wheel_FR", &CarzAi::Wheel_FR);
    t.field("Wheel_FL", &CarzAi::Wheel_FL);
    t.field("CarStartPosCube", &CarzAi::CarStartPosCube);
    t.field("AiCarModel", &CarzAi::AiCarModel);
}

}  // namespace game
