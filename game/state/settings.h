#pragma once
// Small helpers over the saved switches that many components test.

#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {

// Sounds the game plays itself play only when "Sound Status" is exactly "True".
inline bool soundOn() { return engine::Prefs::getString(keys::Sound_Status) == "True"; }
// Impacts vibrate only when "Vibration" is exactly "True".
inline bool vibrationOn() { return engine::Prefs::getString(keys::Vibration) == "True"; }
// The return reminders are on until the player turns them off.
inline bool remindersOn() { return engine::Prefs::getString(keys::Reminders) != "False"; }

}  // namespace game
