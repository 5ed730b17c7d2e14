/*
 * Registers a two-shot cutscene: its own cameras and labels here, the shared fields and steps
 * through two helpers.
 */
#include "game/animation/Animations2Play.h"

namespace game {

PURSUIT_COMPONENT(Animations2Play) {
    t.field("Camera1", &Animations2Play::Camera1);
    t.field("Camera2", &Animations2Play::Camera2);
    registerCutsceneEnding(t);
    t.field("CamText1", &Animations2Play::CamText1);
    t.field("CamText2", &Animations2Play::CamText2);
    registerCutsceneLightsAndSteps(t);
}

}  // namespace game
