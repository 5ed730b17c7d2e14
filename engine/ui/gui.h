#pragma once
// A minimal immediate-mode GUI for developer overlays (the frame-rate counter),
// used from Component::onGui. Coordinates are screen pixels with the origin at
// the top-left. What is drawn in one frame's onGui shows in the next rendered
// frame, above every canvas.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left
    constexpr bool operator==(const Rect&) const = default;
};

struct Style {
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;  // pixels
    bool wordWrap = false;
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

// What was drawn in the current frame's GUI pass (or the last one, between
// frames).
struct DrawnLabel {
    Rect rect;  // screen pixels, origin top-left
    std::string text;
    Color color;
};
struct DrawnWindow {
    int id = 0;
    Rect rect;
    Color color;
};
const std::vector<DrawnLabel>& drawnLabels();
const std::vector<DrawnWindow>& drawnWindows();
// Starts a new GUI pass (the UI calls it before onGui; tests may call it).
void beginFrame();

}  // namespace engine::gui
