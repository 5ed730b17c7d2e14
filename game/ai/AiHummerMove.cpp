/*
 * Walks the object along Target1 frame by frame and loops: when a step reaches the current point,
 * i moves on, and past the last point it returns to 0.
 */
#include "game/ai/AiHummerMove.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/ai/car_looks.h"
#include "game/ai/point_mover.h"

namespace game {

void AiHummerMove::start() {
    if (!_me) _me = &transform();
}

void AiHummerMove::update() {
    // Leaves before the wheels as well, so a held car does not spin them.
    if (speed <= 0) return;
    const float dt = engine::Time::deltaTime();
    // At speed 8 and a frame of 0.02 s the step is 0.16 units.
    if (ai::stepAlongPoints(transform(), nullptr, Target1, i, speed * dt, 0)) {
        i += 1;
        if (i >= ai::pointCount(Target1)) i = 0;
    }
    ai::spinWheels({&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, ai::kWheelSpin * dt);
}

PURSUIT_COMPONENT(AiHummerMove) {
    t.field("Target1", &AiHummerMove::Target1);
    t.field("speed", &AiHummerMove::speed);
    t.field("_me", &AiHummerMove::_me);
    t.field("i", &AiHummerMove::i);
    t.field("Wheel_RR", &AiHummerMove::Wheel_RR);
    t.field("Wheel_RL", &AiHummerMove::Wheel_RL);
    t.field("Wheel_FR", &AiHummerMove::Wheel_FR);
    t.field("Wheel_FL", &AiHummerMove::Wheel_FL);
}

}  // namespace game
