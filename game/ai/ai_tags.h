#pragma once
// The tags the AI cars react to. "AICar" (traffic and other AI cars) and
// "AiCar" (what the scripted cars' sensors wait for) are different strings:
// scenes carry both, and tags compare exactly.

namespace game::ai {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kEnemyCar = "EnemyCar";
inline constexpr const char* kAICar = "AICar";
inline constexpr const char* kAiCar = "AiCar";
inline constexpr const char* kWaypoint = "Waypoint";
inline constexpr const char* kHeliLightTrig = "HeliLightTrig";
inline constexpr const char* kHeliSpotlight = "HeliSpotlight";

}  // namespace game::ai
