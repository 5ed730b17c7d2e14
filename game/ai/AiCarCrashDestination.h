#pragma once
// A criminal car driven by the vehicle controller's own AI driver: rams take
// health (at most one a second) and jolt its speed; with the bar empty the
// driver brakes to a halt.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {
class CarController;
class Image;
class VehicleAIDriver;
}  // namespace engine

namespace game {

class AiCarCrashDestination : public engine::Component {
public:
    engine::Ref<engine::Image> Healthbar;
    engine::ObjectRef BrakeLight, Smoke;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    engine::ObjectRef HeliSpotLightt;
    int LightTriggerCounter = 0;  // 0 spotlight on, 1 off
    float HealthBarFallAmount = 0.1f;
    engine::Ref<engine::CarController> carController;
    engine::Ref<engine::VehicleAIDriver> aiDriver;
    bool CrashBool = true;  // the next ram may take health

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed calls.
    void DelayFindd();
    void DelayUnfreezeRigg();
    void CarSpeed();
};

}  // namespace game
