/*
 * Moves a car first and turns it afterwards, from its new position.
 */
#include "game/ai/point_mover.h"

namespace game::ai {

void turnToward(engine::Transform& me, engine::Vec3 point, float t) {
    const engine::Vec3 look = point - me.position();
    // A zero-length direction has no rotation to look along.
    if (look.sqrMagnitude() < engine::kEpsilon) return;
    me.setRotation(engine::slerp(me.rotation(), engine::Quat::lookRotation(look), t));
    // Drops pitch and roll, so a higher or lower point does not tilt the car.
    me.setEulerAngles({0, me.eulerAngles().y, 0});
}

bool stepAlongPoints(engine::Transform& self, engine::Transform* me, const Route& points, int i, float maxStep,
                     float turn) {
    const engine::Transform* point = routePoint(points, i);
    if (!point) return false;
    const engine::Vec3 p = point->position();
    // moveTowards stops at the point, so a large step cannot overshoot it.
    self.setPosition(engine::moveTowards(self.position(), p, maxStep));
    if (me) turnToward(*me, p, turn);
    return engine::approxEqual(self.position(), p);
}

}  // namespace game::ai
