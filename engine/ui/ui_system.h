#pragma once
// The UI in the frame: pointer, touch and focus events at the input step (add
// it after the input subsystem), and drawing of every canvas, the
// immediate-mode GUI and the busy indicator in the renderer's overlay pass.

#include <memory>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;

class UiSubsystem : public Subsystem {
public:
    UiSubsystem();
    ~UiSubsystem() override;
    const char* name() const override { return "ui"; }
    void beginUpdate() override;
    void endFrame() override;

    // Submits this frame's overlay to draw2d (the painter calls it).
    void paint();

    // The object of the top-most raycast target under a screen point, or null.
    GameObject* raycast(Vec2 screenPoint) const;
    // The button a click at a screen point would press (interactable), or null:
    // what a key that stands for a button may press.
    Button* buttonAt(Vec2 screenPoint) const;
    // The button that keyboard or controller focus is on, when shown.
    Button* focusedButton() const;

private:
    struct Events;
    std::unique_ptr<Events> events_;
    int painter_ = 0;
    int busyPainter_ = 0;
};

// The spinner shown while platform::busyIndicatorRunning(), in its style.
void paintBusyIndicator();

namespace ui {
// Clicks the buttons tapped from code (Button::tap) since the last call, in
// the order tapped; the event dispatch calls it before the pointers'.
void deliverTaps();
}  // namespace ui

}  // namespace engine
