#pragma once
// The back key of a panel: the controller's B button or Escape ("Cancel")
// presses the panel's back button. When panels lie over each other only the
// open one with the highest `priority` answers, so a dialog closes before the
// panel under it.

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace game {

class BackKey : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    int priority = 0;

    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace game
