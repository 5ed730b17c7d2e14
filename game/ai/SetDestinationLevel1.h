#pragma once
// The catch-meter criminal of the first scripted chase: a fast meter, and a
// ram slows it to a crawl for 4.5 s and jolts the camera.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
class Scrollbar;
}  // namespace engine

namespace game {

class SetDestinationLevel1 : public engine::Component {
public:
    ai::Route target;
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
    engine::Ref<engine::Scrollbar> Healthbar;  // the catch meter
    engine::ObjectRef BrakeLight;
    bool intrigger = false;  // the player is inside the trigger volume
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    // The jolt of a ram.
    engine::Ref<engine::Transform> camTransform;  // its own unless set
    float shakeDuration = 2;
    float shakeAmount = 2;
    float decreaseFactor = 2;
    engine::Vec3 originalPos{};

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void CarSpeed();
};

}  // namespace game
