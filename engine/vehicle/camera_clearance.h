#pragma once
// Keeps a follow camera out of walls and above the ground: the camera looks
// from its wanted place toward a pivot on the car; what cannot move (walls,
// buildings, the ground, a hillside) between the two moves the camera in front
// of it, and the camera stays a little above the ground under it. The car
// itself, other cars and the props the car knocks over are passed through.

#include "engine/core/math.h"

namespace engine::camera_clearance {

inline constexpr float kRadius = 0.3f;        // the camera's own room (its near plane fits inside)
inline constexpr float kAboveGround = 0.6f;   // the least height over the ground under it
inline constexpr float kNearestPivot = 0.8f;  // however close a wall, no nearer to the pivot than this

// Where the camera may stand: `wanted`, or short of the first obstacle from `pivot` to it, lifted above the ground.
Vec3 clear(Vec3 pivot, Vec3 wanted);

}  // namespace engine::camera_clearance
