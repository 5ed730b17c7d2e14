#pragma once
// Sparks and a clank when the player car scrapes untagged scenery (walls,
// kerbs, buildings); tagged bodies are scored by PlayerResetScriptt.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace game {

class PlayerCarCollision : public engine::Component {
public:
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound;

    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
