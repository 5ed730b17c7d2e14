#pragma once
// Draws the last immediate-mode GUI pass. Internal to the UI module.

#include "engine/ui/ui_batcher.h"

namespace engine::gui {

void paintLastPass(ui::Batcher& b);
// Forgets every window, drag and colour (a new UI starts clean).
void reset();

}  // namespace engine::gui
