#pragma once
// What each level of the gameplay scenes uses: the track and its look, the time
// limit (which doubles as the drift target) and the spawn entry of the car.

#include <array>

#include "game/state/game_mode.h"

namespace game::level_table {

enum class Track { Track01, Track02, Track04, OffRoad };
enum class Variant { Day, Night, Summer, Winter, Autumn };

struct RoadLevel {
    Track track;
    Variant variant;
    int chaseTime;  // seconds
    int driftTime;  // seconds, and the drift target score
};

inline constexpr int kRoadLevelCount = 20;
inline constexpr int kFreeRideLevelCount = 4;
inline constexpr int kDestructionLevelCount = 10;

// Cop chase and drift levels 1..20 of the road scene.
inline constexpr std::array<RoadLevel, kRoadLevelCount> kRoadLevels{{
    {Track::Track01, Variant::Day, 240, 100},   {Track::Track02, Variant::Night, 240, 120},
    {Track::Track02, Variant::Day, 240, 140},   {Track::Track01, Variant::Night, 240, 160},
    {Track::Track04, Variant::Day, 240, 180},   {Track::OffRoad, Variant::Summer, 180, 200},
    {Track::Track04, Variant::Night, 180, 250}, {Track::OffRoad, Variant::Winter, 180, 300},
    {Track::Track04, Variant::Day, 180, 320},   {Track::OffRoad, Variant::Autumn, 180, 350},
    {Track::Track01, Variant::Night, 180, 380}, {Track::Track04, Variant::Day, 180, 400},
    {Track::Track01, Variant::Day, 200, 420},   {Track::Track02, Variant::Night, 200, 450},
    {Track::Track02, Variant::Day, 240, 480},   {Track::Track01, Variant::Night, 240, 500},
    {Track::Track04, Variant::Day, 240, 520},   {Track::OffRoad, Variant::Summer, 180, 540},
    {Track::Track04, Variant::Night, 180, 560}, {Track::OffRoad, Variant::Winter, 180, 600},
}};

// Destruction levels 1..10 of the city scene.
inline constexpr std::array<int, kDestructionLevelCount> kDestructionTimes{200, 350, 380, 400, 420,
                                                                           450, 500, 520, 530, 550};

// Free ride levels 1..4 drive on these tracks.
inline constexpr std::array<Track, kFreeRideLevelCount> kFreeRideTracks{Track::Track01, Track::Track02, Track::Track04,
                                                                        Track::OffRoad};

inline const RoadLevel* roadLevel(int level) {
    return level >= 1 && level <= kRoadLevelCount ? &kRoadLevels[static_cast<size_t>(level - 1)] : nullptr;
}

// The drift target of a drift level; 0 outside 1..20.
inline int driftTarget(int level) {
    const RoadLevel* row = roadLevel(level);
    return row ? row->driftTime : 0;
}

// The entry of the spawn point list used by a level; -1 when the level has none.
inline int spawnEntry(int gameMode, int level) {
    switch (gameMode) {
        case mode::kCopChase:
        case mode::kDrift:
            return level >= 1 && level <= kRoadLevelCount ? level - 1 : -1;
        case mode::kFreeRide: {
            static constexpr int kEntries[] = {0, 1, 4, 7};
            return level >= 1 && level <= kFreeRideLevelCount ? kEntries[level - 1] : -1;
        }
        case mode::kDestruction:
            return level >= 1 && level <= kDestructionLevelCount ? 19 + level : -1;
        default:
            return -1;
    }
}

}  // namespace game::level_table
