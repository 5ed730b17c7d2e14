#include "game/level/DriftController.h"

#include "engine/core/registry.h"

namespace game {

// Placeholder bodies: the drift scorer's behaviour is being written.
void DriftController::onEnable() {}
void DriftController::update() {}

PURSUIT_COMPONENT(DriftController) {
    t.field("DriftScore", &DriftController::DriftScore);
    t.field("DrifttScoreeCount", &DriftController::DrifttScoreeCount);
}

}  // namespace game
