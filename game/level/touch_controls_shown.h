#pragma once
// The on-screen driving controls step aside while the player drives with the
// keyboard or a pad: they fade out and let presses through (a CanvasGroup on
// them). A touch or a mouse press in the play area (not on a button of the
// HUD) brings them back. Whatever the platform the game reports.

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace game {

class TouchControlsShown : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    float fadeSeconds = 0.25f;  // real time
    bool shown = true;

    void update() override;

private:
    bool pressedInPlayArea() const;
};

}  // namespace game
