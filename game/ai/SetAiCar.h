#pragma once
// A scripted car on a looped route: it heads for the next point whenever its
// route triggers move its index on, stops dead when the player rams it and
// slows when it bumps into traffic.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class SetAiCar : public engine::Component {
public:
    engine::ObjectRef ParentPathObjj;  // its children are the route
    ai::Route target;                  // built at start
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
    engine::ObjectRef BrakeLight;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void CarSpeed();
};

}  // namespace game
