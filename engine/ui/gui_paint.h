#pragma once
// Draws the last immediate-mode GUI pass. Internal to the UI module.

#include "engine/ui/ui_batcher.h"

namespace engine::gui {

void paintLastPass(ui::Batcher& b);

}  // namespace engine::gui
