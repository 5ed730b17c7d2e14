/*
 * Moves the index of the SetDestination found at start when an EnemyCar enters; that car's next
 * fixedUpdate picks up the new point.
 */
#include "game/ai/WayPointIncrement.h"

#include "engine/core/registry.h"
#include "game/ai/SetDestination.h"
#include "game/ai/ai_tags.h"

namespace game {

void WayPointIncrement::start() { Script = engine::findObjectOfType<SetDestination>(); }

void WayPointIncrement::onTriggerEnter(engine::GameObject& other) {
    SetDestination* car = Script.get();
    if (!car || !other.compareTag(ai::kEnemyCar)) return;
    if (car->Path2bool) {
        // Running backwards, 3 becomes 2, then 2 becomes 3 and the direction flips.
        if (car->i > 2) {
            car->i -= 1;
        } else {
            car->i += 1;
            car->Path2bool = false;
        }
    } else {
        // With 5 points i can reach 5, past the last; the next pass brings it back to 4.
        car->i = car->i < ai::pointCount(car->target) ? car->i + 1 : car->i - 1;
    }
}

PURSUIT_COMPONENT(WayPointIncrement) { t.field("Script", &WayPointIncrement::Script); }

}  // namespace game
