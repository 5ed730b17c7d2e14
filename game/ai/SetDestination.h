#pragma once
// A catch-meter criminal: drives its route on the navigation mesh while the
// meter fills as long as the player keeps inside its trigger volume (and
// drains while the player is away); a full meter stops it. Rams change its
// course over a cycle of four.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
class Scrollbar;
}  // namespace engine

namespace game {

class SetDestination : public engine::Component {
public:
    engine::ObjectRef ParentPathObjj;  // its children are the route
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
    bool Path2bool = false;  // the route triggers run the route backwards
    int crashcounter = 0;    // rams in the current cycle of four

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void CarSpeed();

private:
    void changeCourse();
};

}  // namespace game
