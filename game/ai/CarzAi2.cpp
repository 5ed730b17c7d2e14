/*
 * Takes the car over Target1 a single time and destroys its object once the last point is reached.
 * Until then the trigger handlers pause and resume update through speed.
 */
#include "game/ai/CarzAi2.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/point_mover.h"

namespace game {
namespace {
constexpr float kCruise = 8.0f;
constexpr float kTurnRate = 9.0f;
}  // namespace

void CarzAi2::start() {
    if (!_me) _me = &transform();
}

void CarzAi2::update() {
    if (speed <= 0) return;
    const float dt = engine::Time::deltaTime();
    if (ai::stepAlongPoints(transform(), _me.get(), Target1, i, speed * dt, kTurnRate * dt)) {
        i += 1;
        if (i >= ai::pointCount(Target1)) {
            engine::destroy(&gameObject());
            // Skips the wheels, since the object has just been handed to destroy.
            return;
        }
    }
    ai::spinWheels({&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, ai::kWheelSpin * dt);
}

// Each entry decides afresh: the player or an AiCar sets 0, while any other object sets 8, even if
// the car was waiting.
void CarzAi2::onTriggerEnter(engine::GameObject& other) {
    engine::log::info("Cars" + other.tag());
    // Only "AiCar" here: the traffic's "AICar" does not hold it up.
    speed = other.compareTag(ai::kPlayer) || other.compareTag(ai::kAiCar) ? 0 : kCruise;
}

// Resumes at 8 rather than at the speed the scene gave.
void CarzAi2::onTriggerExit(engine::GameObject&) { speed = kCruise; }

PURSUIT_COMPONENT(CarzAi2) {
    t.field("Target1", &CarzAi2::Target1);
    t.field("speed", &CarzAi2::speed);
    t.field("_me", &CarzAi2::_me);
    t.field("i", &CarzAi2::i);
    t.field("Wheel_RR", &CarzAi2::Wheel_RR);
    t.field("Wheel_RL", &CarzAi2::Wheel_RL);
    t.field("Wheel_FR", &CarzAi2::Wheel_FR);
    t.field("Wheel_FL", &CarzAi2::Wheel_FL);
}

}  // namespace game
