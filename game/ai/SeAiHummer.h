#pragma once
// The scripted car that sets off the two-car accident: it follows its route,
// slows when the player rams it, and hitting the criminal car sends both
// staged accident cars spinning.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class SeAiHummer : public engine::Component {
public:
    ai::Route target;
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
    engine::ObjectRef BrakeLight;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    // The two staged cars of the accident.
    engine::ObjectRef L200FBX, Classic_GreeN;

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void CarSpeed();
};

}  // namespace game
