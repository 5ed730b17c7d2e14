#pragma once
// The HUD pointer of a cop chase that turns toward the criminal car.

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class LookAtTargetController : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    bool smooth = false;
    float damping = 0;

    void onEnable() override;
    void lateUpdate() override;
    // Delayed lookup of the criminal car, which the level places at its start.
    void DelayFindd();
};

}  // namespace game
