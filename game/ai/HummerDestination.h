#pragma once
// A catch-meter criminal with a countdown: the clock runs while the player
// keeps inside its trigger volume and starts over when the player drops
// back; a full meter shows the busted text and stops it.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/ai/route.h"

namespace engine {
class NavMeshAgent;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class HummerDestination : public engine::Component {
public:
    ai::Route target;
    engine::Vec3 destination{};
    engine::Ref<engine::NavMeshAgent> agent;
    int i = 0;
    engine::Ref<engine::Scrollbar> Healthbar;  // the catch meter
    engine::Ref<engine::Text> TimeShow;
    engine::ObjectRef BustedText, BrakeLight;
    float timer = 0;    // seconds left on the clock
    float oldTime = 0;  // what the clock starts from
    int minutes = 0, seconds = 0, fraction = 0;
    bool intrigger = false;  // the player is inside the trigger volume
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed call.
    void CarSpeed();

private:
    void showClock();
};

}  // namespace game
