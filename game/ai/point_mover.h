#pragma once
// Constant-speed movers of scripted cars: slide from point to point, turned to
// face where they go, wheels spinning.

#include "engine/core/object.h"
#include "game/ai/route.h"

namespace game::ai {

// Turns `me` toward `point` by spherical interpolation with factor `t`, then
// keeps only its heading. Standing on the point leaves it as it is.
void turnToward(engine::Transform& me, engine::Vec3 point, float t);

// One frame of a car sliding along its list of points: toward point `i` by
// at most `maxStep`, `me` turned toward it by factor `turn`. True when the car
// then stands on the point (the engine's vector equality); false, and nothing
// moves, when there is no point `i`.
bool stepAlongPoints(engine::Transform& self, engine::Transform* me, const Route& points, int i, float maxStep,
                     float turn);

}  // namespace game::ai
