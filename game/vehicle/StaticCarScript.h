#pragma once
// A parked car. Rammed by the player outside destruction mode it jumps, spins
// for 2 s and is gone 5 s later; in destruction mode the car's own scoring
// throws it and only its target marker is removed here.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class StaticCarScript : public engine::Component {
public:
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;
    bool InAirShortBool = false;  // the jump is under way
    engine::Ref<engine::Rigidbody> CarRig;
    engine::ObjectRef CarObjj;
    engine::ObjectRef CircleObjj;  // target marker, may be none

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Delayed calls.
    void DelayInAirShortBoolFalses();
    void DelayFalsss();
};

}  // namespace game
