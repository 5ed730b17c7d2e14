/*
 * Moves the criminal's route index by one when it enters, down or up depending on Path2bool and
 * the index; the car is looked up once, after a delay.
 */
#include "game/ai/CarCrashWaypoints.h"

#include "engine/core/registry.h"
#include "game/ai/CarCrashDestination.h"
#include "game/ai/ai_tags.h"

namespace game {

void CarCrashWaypoints::start() { invoke("DelayFindd", 0.2f); }

void CarCrashWaypoints::DelayFindd() { Script = engine::findObjectOfType<CarCrashDestination>(); }

// Running backwards, i goes 5, 4, 3, 2 and then up to 3 again. Forwards on 5 points it can reach
// 5, which the car's lateUpdate turns into 0.
void CarCrashWaypoints::onTriggerEnter(engine::GameObject& other) {
    CarCrashDestination* car = Script.get();
    if (!car || !other.compareTag(ai::kEnemyCar)) return;
    // Backwards only down to the third point: a shorter route always runs forwards.
    if (car->Path2bool && car->i >= 3)
        car->i -= 1;
    else
        car->i = car->i < ai::pointCount(car->target) ? car->i + 1 : car->i - 1;
}

PURSUIT_COMPONENT(CarCrashWaypoints) {
    t.field("Script", &CarCrashWaypoints::Script);
    t.method("DelayFindd", &CarCrashWaypoints::DelayFindd);
}

}  // namespace game
