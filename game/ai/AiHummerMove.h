#pragma once
// Slides its object from point to point at a constant speed, round and round,
// with its wheels turning.

#include "engine/core/object.h"
#include "game/ai/route.h"

namespace game {

class AiHummerMove : public engine::Component {
public:
    ai::Route Target1;
    float speed = 8;  // units per second; 0 or less holds it
    engine::Ref<engine::Transform> _me;
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;

    void start() override;
    void update() override;
};

}  // namespace game
