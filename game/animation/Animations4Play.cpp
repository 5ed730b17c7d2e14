/*
 * Registers a two-shot cutscene; it needs no AnimationPlay3 step, since its negative play3 keeps
 * start from invoking one.
 */
#include "game/animation/Animations4Play.h"

namespace game {

PURSUIT_COMPONENT(Animations4Play) {
    t.field("Camera1", &Animations4Play::Camera1);
    t.field("Camera2", &Animations4Play::Camera2);
    registerCutsceneEnding(t);
    t.field("CamText1", &Animations4Play::CamText1);
    t.field("CamText2", &Animations4Play::CamText2);
    registerCutsceneLightsAndSteps(t);
}

}  // namespace game
