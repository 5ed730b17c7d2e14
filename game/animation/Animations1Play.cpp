/*
 * Adds a third shot to the shared cutscene run and registers the fields.
 */
#include "game/animation/Animations1Play.h"

namespace game {

// Shots count from 0, so 2 is the third; after a skip the call changes nothing.
void Animations1Play::AnimationPlay3() { switchToShot(2); }

PURSUIT_COMPONENT(Animations1Play) {
    t.field("AnimObject1", &Animations1Play::AnimObject1);
    t.field("AnimObject2", &Animations1Play::AnimObject2);
    t.field("AnimObject3", &Animations1Play::AnimObject3);
    registerCutsceneEnding(t);
    t.field("CamText1", &Animations1Play::CamText1);
    t.field("CamText2", &Animations1Play::CamText2);
    t.field("CamText3", &Animations1Play::CamText3);
    registerCutsceneLightsAndSteps(t);
    t.method("AnimationPlay3", &Animations1Play::AnimationPlay3);
}

}  // namespace game
