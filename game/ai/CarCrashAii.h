#pragma once
// A criminal car moved by other means: rams take health and pin it to the
// road; it smokes when its health runs low.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

class CarCrashAii : public engine::Component {
public:
    engine::ObjectRef Smoke;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    engine::ObjectRef HeliSpotLightt;
    int LightTriggerCounter = 0;  // 0 spotlight on, 1 off
    float HealthBarFallAmount = 0.1f;
    engine::Ref<engine::Image> Healthbar;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void DelayFindd();
};

}  // namespace game
