#pragma once
// A scripted car that slides once along a list of points at constant speed,
// waits while the player or another AI car stands in its sensor volume, and
// is gone after the last point.

#include "engine/core/object.h"
#include "game/ai/route.h"

namespace game {

class CarzAi2 : public engine::Component {
public:
    ai::Route Target1;
    float speed = 8;                     // units per second; 0 or less holds it
    engine::Ref<engine::Transform> _me;  // turned toward the next point
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
