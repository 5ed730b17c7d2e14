#pragma once
// The criminal's health: how much each ram takes by chase level and the
// player's car, and the health bar it is shown on.

#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game::ai {

// Which rows a criminal's table has: the full route criminal also has a row
// for the first level, and the late levels (two per criminal) where the
// strongest cars take less.
struct RamShareTable {
    bool firstLevelRow;
    int lateLevelA, lateLevelB;
};
inline constexpr RamShareTable kRouteCriminalTable{true, 19, 20};
inline constexpr RamShareTable kPlainCriminalTable{false, 9, 11};

// The health one ram takes; `current` where the table has no row (cars 7 and up).
float ramShare(const RamShareTable& table, int chaseLevel, int car, float current);
// Reads "LevelSelDB" and "CarSelDB".
float savedRamShare(const RamShareTable& table, float current);

// The bar's fill; 1 without a bar.
float health(const engine::Image* bar);
// Health is the bar's fill, a 32-bit float lowered by repeated subtraction;
// the image keeps it within 0..1. Returns the new fill (1 without a bar).
float lowerHealth(engine::Image* bar, float share);
inline bool healthGone(float fill) { return fill <= 0.0f; }
// The criminal smokes from this health down.
inline constexpr float kSmokeHealth = 0.3f;

}  // namespace game::ai
