#pragma once
// The line icons, drawn on a 24-unit grid. Internal to the UI module.

#include <string>
#include <vector>

#include "engine/ui/vector_canvas.h"

namespace engine::ui_art {

const std::vector<std::string>& iconList();
// Draws the icon; false for an unknown name.
bool drawIcon(const std::string& name, VectorCanvas& c);

}  // namespace engine::ui_art
