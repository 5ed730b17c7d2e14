/*
 * Each frame this chooses whether the driving controls are wanted and moves their group's alpha
 * towards that choice. Driving by keys or pad is tested first, so it wins over a press made in the
 * same frame. The choice is kept in `shown` even when no group is set.
 */
#include "game/level/touch_controls_shown.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace game {

// A press that no HUD button takes: the player reaching for the screen itself.
bool TouchControlsShown::pressedInPlayArea() const {
    auto* ui = engine::Runtime::exists() ? engine::Runtime::current().subsystem<engine::UiSubsystem>() : nullptr;
    auto free = [&](engine::Vec2 p) { return !ui || !ui->buttonAt(p); };
    if (engine::Input::getMouseButtonDown(0) && free(engine::Input::mousePosition())) return true;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::Touch::Phase::Began && free(t.position)) return true;
    return false;
}

void TouchControlsShown::update() {
    if (engine::controls::drivingByKeysOrPad())
        shown = false;
    else if (!shown && pressedInPlayArea())
        shown = true;
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    // With a fade of 0.25 s and a 0.05 s frame the step is 0.2, so a full fade takes five frames.
    // A fade of zero or less switches in one frame and avoids the division.
    const float step = fadeSeconds > 0 ? engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    g->alpha = std::clamp(g->alpha + (shown ? step : -step), 0.0f, 1.0f);
    // These follow the choice, not the alpha, so presses pass through from the first frame of a
    // fade out.
    g->interactable = shown;
    g->blocksRaycasts = shown;
}

PURSUIT_COMPONENT(TouchControlsShown) {
    t.field("group", &TouchControlsShown::group);
    t.field("fadeSeconds", &TouchControlsShown::fadeSeconds);
    t.field("shown", &TouchControlsShown::shown);
}

}  // namespace game
