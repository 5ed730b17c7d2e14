#pragma once
// A traffic car on a looped route. It slows down when it bumps into other AI
// cars; the player's first ram lifts it off its route and throws it up
// (harder for stronger player cars), and later rams push it about.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class TrafficAI : public engine::Component {
public:
    engine::Ref<engine::Transform> PathGroup;  // its active descendants are the route
    ai::Route path;                            // built at start
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    int StartPointIndex = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
    engine::ObjectRef BrakeLight;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    bool IntriggerBool = true;      // a waypoint may move the route on
    bool CollBoolFirstTime = true;  // the next player ram is the first
    float PowerForceCol = 200;      // how hard the player's car knocks it

    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed calls.
    void DelayBool_Enable();
    void CarSpeed();
    void PlayerColll();

private:
    void knock();
};

}  // namespace game
