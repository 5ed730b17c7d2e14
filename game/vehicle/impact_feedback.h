#pragma once
// What every hard knock looks and sounds like: a spark where the bodies met
// and a clank under the sound switch. Shared by the car, parked cars and lamps.

#include "engine/audio/audio_clip.h"
#include "engine/core/collision.h"
#include "engine/core/object.h"

namespace game::impact {

// How long a spark stays before the engine removes it.
inline constexpr float kSparkLifetime = 0.45f;

// Sparks at the first contact point, turned from the world up axis onto the
// contact normal. Nothing without an effect or without contacts.
void spark(const engine::ObjectRef& effect, const engine::Collision& collision);

// Plays `clip` once at full volume on the object's own audio source, when the
// player has sound on.
void clank(const engine::GameObject& on, const engine::AssetRef<engine::AudioClip>& clip);

}  // namespace game::impact
