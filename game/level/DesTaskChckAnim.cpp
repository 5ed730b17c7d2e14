/*
 * Copies the state of the level manager's four task flags onto four tweens every frame: a set flag
 * plays its tween, a cleared one pauses it.
 */
#include "game/level/DesTaskChckAnim.h"

#include "engine/core/registry.h"
#include "game/level/GameManagerzz.h"

namespace game {

void DesTaskChckAnim::lateUpdate() {
    const GameManagerzz* level = GameManagerzzScript.get();
    if (!level) return;
    // This array and the next are paired by index, so entry k must mean the same task in both.
    const bool open[] = {level->Task1, level->Task2, level->Task3, level->Task4};
    engine::TweenAnimation* lines[] = {TaskAnimation1.get(), TaskAnimation2.get(), TaskAnimation3.get(),
                                       TaskAnimation4.get()};
    for (int k = 0; k < 4; ++k) {
        // A line without a tween is skipped and the remaining ones still follow their flags.
        if (!lines[k]) continue;
        if (open[k])
            lines[k]->play();
        else
            lines[k]->pause();
    }
}

PURSUIT_COMPONENT(DesTaskChckAnim) {
    t.field("GameManagerzzScript", &DesTaskChckAnim::GameManagerzzScript);
    t.field("TaskAnimation1", &DesTaskChckAnim::TaskAnimation1);
    t.field("TaskAnimation2", &DesTaskChckAnim::TaskAnimation2);
    t.field("TaskAnimation3", &DesTaskChckAnim::TaskAnimation3);
    t.field("TaskAnimation4", &DesTaskChckAnim::TaskAnimation4);
}

}  // namespace game
