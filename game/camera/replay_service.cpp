/*
 * Finds the replay service and switches on its cinematic camera; with no camera assigned,
 * showCinematicCamera does nothing.
 */
#include "game/camera/replay_service.h"

#include "engine/core/registry.h"

namespace game {

void ReplayService::showCinematicCamera() {
    if (engine::GameObject* camera = cinematicCamera.get()) camera->setActive(true);
}

ReplayService* ReplayService::find() { return engine::findObjectOfType<ReplayService>(); }

PURSUIT_COMPONENT(ReplayService) {
    t.field("cinematicCamera", &ReplayService::cinematicCamera);
    t.method("showCinematicCamera", &ReplayService::showCinematicCamera);
}

}  // namespace game
