#pragma once
// The shared step of the staged target movers: the mover's own object drives
// toward a point while the object that shows it (often the same one) turns to
// face the point, keeping only its heading.

#include "engine/core/object.h"

namespace game::mover {

// One frame: `self` moves toward `target` by at most speed × frame time (never
// past it); `me` turns toward the target at a rate of 9 per second and keeps
// only its yaw. A `me` standing on the target keeps its facing.
void driveToward(engine::Transform& self, engine::GameObject* me, engine::Vec3 target, float speed);

}  // namespace game::mover
