#pragma once
// Turns a wheel of a path-following vehicle by a fixed angle every frame while
// the vehicle's agent has a speed above 0.

#include "engine/core/object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class RotateWheels : public engine::Component {
public:
    engine::ObjectRef Hummer;
    engine::Ref<engine::NavMeshAgent> agent;

    void start() override;
    void update() override;
};

}  // namespace game
