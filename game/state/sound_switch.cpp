/*
 * Sets the audio master gain to 1 or 0 from the saved sound setting.
 */
#include "game/state/sound_switch.h"

#include "engine/audio/audio_source.h"
#include "game/state/settings.h"

namespace game {

SoundSwitch::~SoundSwitch() { engine::audio::setMasterGain(1); }

void SoundSwitch::apply() { engine::audio::setMasterGain(soundOn() ? 1.0f : 0.0f); }

}  // namespace game
