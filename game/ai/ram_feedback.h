#pragma once
// What a ram of an AI car looks, sounds and feels like: the spark and clank
// every knock in the game shares, and a buzz under the vibration switch.

#include "engine/platform/platform.h"
#include "game/state/settings.h"
#include "game/vehicle/impact_feedback.h"

namespace game::ai {

using impact::clank;
using impact::spark;

inline void buzz() {
    if (vibrationOn()) engine::platform::vibrate();
}

}  // namespace game::ai
