/*
 * Raises i of the car in Script when an enemy car enters; SetAiCar::fixedUpdate deals with an
 * index past the end.
 */
#include "game/ai/AiWayPointIncrementAnim.h"

#include "engine/core/registry.h"
#include "game/ai/SetAiCar.h"
#include "game/ai/ai_tags.h"

namespace game {

void AiWayPointIncrementAnim::onTriggerEnter(engine::GameObject& other) {
    if (SetAiCar* car = Script.get(); car && other.compareTag(ai::kEnemyCar)) car->i += 1;
}

PURSUIT_COMPONENT(AiWayPointIncrementAnim) { t.field("Script", &AiWayPointIncrementAnim::Script); }

}  // namespace game
