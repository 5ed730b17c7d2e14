#pragma once
// Shakes a camera about its rest position while shakeDuration is above 0;
// another component starts a shake by setting shakeDuration.

#include "engine/core/object.h"

namespace game {

class CamShake : public engine::Component {
public:
    engine::Ref<engine::Transform> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    engine::Vec3 originalPos;

    void awake() override;
    void onEnable() override;
    void update() override;
};

}  // namespace game
