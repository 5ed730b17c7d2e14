#pragma once
// The garage's damped orbit camera around the shown car.

#include "engine/core/object.h"

namespace game {

class SmoothFollowMenu : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    float wantedRotationAngle = 0;
    float wantedHeight = 0;

    void fixedUpdate() override;
    void lateUpdate() override;
};

}  // namespace game
