#pragma once
// A chain of eight lamps lit one after the other, about one second a round;
// traffic that bumps into it throws sparks.

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace game {

class Lights : public engine::Component {
public:
    float i = 0;  // running phase, 8 per second
    int j = 0;    // the lamp lit now, 1..8
    engine::ObjectRef Light1, Light2, Light3, Light4, Light5, Light6, Light7, Light8;
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;

    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    std::array<engine::ObjectRef*, 8> lamps();
};

}  // namespace game
