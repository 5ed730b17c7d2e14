#pragma once
// Shows an AI car's wheel where its wheel collider has it: spun by the
// collider's rpm, steered by its angle, resting on the ground below it.
// Runs after all frame updates.

#include "engine/core/object.h"

namespace engine {
class WheelCollider;
}

namespace game {

class AIWheelCarScript : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> mywheelCollider;

    void lateUpdate() override;
};

}  // namespace game
