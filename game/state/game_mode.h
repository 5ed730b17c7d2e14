#pragma once
// The four game modes as saved in "ModeDB", the level key of each, and the
// build indices of the scenes they play in.

#include "game/state/keys.h"

namespace game {

namespace mode {
inline constexpr int kCopChase = 0;
inline constexpr int kDrift = 1;
inline constexpr int kFreeRide = 2;
inline constexpr int kDestruction = 3;
}  // namespace mode

namespace scene_index {
inline constexpr int kMenu = 1;
inline constexpr int kRoads = 2;  // cop chase, drift and free ride
inline constexpr int kCity = 3;   // destruction
// The four intro films, in the build order their own chain needs (the second
// loads the first, the third the second).
inline constexpr int kCutscene1 = 4;
inline constexpr int kCutscene3 = 5;
inline constexpr int kCutscene2 = 6;
inline constexpr int kCutscene4 = 7;
}  // namespace scene_index

// The level key of a game mode; null for a mode outside 0..3.
inline const char* levelKeyOf(int gameMode) {
    switch (gameMode) {
        case mode::kCopChase:
            return keys::LevelSelDB;
        case mode::kDrift:
            return keys::DriftLevelSelDB;
        case mode::kFreeRide:
            return keys::FreeRideLevelSelDB;
        case mode::kDestruction:
            return keys::DesLevelSelDB;
        default:
            return nullptr;
    }
}

}  // namespace game
