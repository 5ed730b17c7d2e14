#pragma once
// A staged vehicle that drives through its first target on to its second,
// turning to face where it heads, for 5.4 s; it throws sparks and clanks when
// it hits the criminal car.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class AnimationVehicleCrash : public engine::Component {
public:
    engine::ObjectRef Target1;
    engine::ObjectRef Target2;
    float speed = 0;
    int counter = 0;  // 1 moving, 2 stopped
    engine::ObjectRef _me;
    engine::Ref<engine::TweenAnimation> anim;
    engine::ObjectRef Metal_effect;
    engine::AssetRef<engine::AudioClip> MetalSound;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void Stop();

private:
    bool passedTarget1_ = false;
};

}  // namespace game
