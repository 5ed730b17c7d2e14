#pragma once
// The criminal car of a cop chase level: drives its route on the navigation
// mesh, loses a share of its health to each ram of the player and changes
// course over a cycle of four rams; stops when its health bar is empty.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class Image;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class CarCrashDestination : public engine::Component {
public:
    engine::ObjectRef ParentPathObjj;  // its children are the route
    ai::Route target;
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    engine::ObjectRef Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
    engine::Ref<engine::Image> Healthbar;
    engine::ObjectRef BrakeLight, Smoke;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    bool Path2bool = false;  // the waypoints run the route backwards
    int crashcounter = 0;    // rams in the current cycle of four
    int StartPointIndex = 0;
    engine::ObjectRef HeliSpotLightt;
    int LightTriggerCounter = 0;  // 0 spotlight on, 1 off
    int CarMaxSpeedd = 70;
    float HealthBarFallAmount = 0.1f;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed calls.
    void DelayFindd();
    void DelayUnfreezeRigg();
    void CarSpeed();

private:
    engine::Rigidbody* body() const;
    void changeCourse();
};

}  // namespace game
