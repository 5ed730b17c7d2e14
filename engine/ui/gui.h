#pragma once
// A minimal immediate-mode GUI for developer overlays (the frame-rate counter),
// used from Component::onGui.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left
};

struct Style {
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;
};

// The skin's label style.
Style labelStyle();
// Tint of what is drawn next (white draws as is).
void setColor(Color c);
Color color();
// A window; `content` draws inside it with coordinates relative to the window.
// Returns the window's rectangle after this frame's dragging.
Rect window(int id, Rect rect, const std::function<void(int)>& content, const std::string& title);
void label(Rect rect, const std::string& text, const Style& style);
// Inside a window: the area (window coordinates) from which a drag moves it.
void dragWindow(Rect area);

// What was drawn this frame (for tests and the renderer), cleared each frame.
struct DrawnLabel {
    Rect rect;
    std::string text;
    Color color;
};
const std::vector<DrawnLabel>& drawnLabels();
void beginFrame();

}  // namespace engine::gui
