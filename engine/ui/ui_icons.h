#pragma once
// The line icons, drawn on a 24-unit grid. Internal to the UI module.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/vector_canvas.h"

namespace engine::ui_art {

const std::vector<std::string>& iconList();
// The pedals, control schemes and destructible props of the gameplay HUD.
void addDrivingIcons(std::map<std::string, std::function<void(VectorCanvas&)>>& icons);
// The social links, options, maps, handling choices, help and exit of the menu.
void addMenuIcons(std::map<std::string, std::function<void(VectorCanvas&)>>& icons);
// Draws the icon; false for an unknown name.
bool drawIcon(const std::string& name, VectorCanvas& c);

}  // namespace engine::ui_art
