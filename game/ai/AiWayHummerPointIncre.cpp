/*
 * Raises i of the car in Script when an object with the enemy-car tag enters; no upper bound is
 * checked here.
 */
#include "game/ai/AiWayHummerPointIncre.h"

#include "engine/core/registry.h"
#include "game/ai/SeAiHummer.h"
#include "game/ai/ai_tags.h"

namespace game {

void AiWayHummerPointIncre::onTriggerEnter(engine::GameObject& other) {
    if (SeAiHummer* car = Script.get(); car && other.compareTag(ai::kEnemyCar)) car->i += 1;
}

PURSUIT_COMPONENT(AiWayHummerPointIncre) { t.field("Script", &AiWayHummerPointIncre::Script); }

}  // namespace game
