#pragma once
// Shows an AI car's wheel where its wheel collider has it: spun by the
// collider's rpm, steered by its angle, resting on the ground below it.
// Runs every frame.

#include "engine/core/object.h"

namespace engine {
class WheelCollider;
}

namespace game {

class AIWheelScript2 : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> mywheelCollider;

    void update() override;
};

}  // namespace game
