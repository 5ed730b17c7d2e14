/*
 * Registers a cutscene with two cameras and a label for each, leaving the common part to the
 * shared helpers.
 */
#include "game/animation/Animations3Play.h"

namespace game {

PURSUIT_COMPONENT(Animations3Play) {
    t.field("Camera1", &Animations3Play::Camera1);
    t.field("Camera2", &Animations3Play::Camera2);
    registerCutsceneEnding(t);
    t.field("CamText1", &Animations3Play::CamText1);
    t.field("CamText2", &Animations3Play::CamText2);
    registerCutsceneLightsAndSteps(t);
}

}  // namespace game
