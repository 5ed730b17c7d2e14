#pragma once
// A button: tints by state, a short press-down scale, and click handlers bound
// by name (a component and one of its public methods) or added in code.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.94f;

    // Handlers by name: entry i calls method onClickMethods[i] of onClickTargets[i].
    std::vector<Ref<Component>> onClickTargets;
    std::vector<std::string> onClickMethods;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs every handler, as a click does (nothing when not interactable).
    void click();

    // Presentation state, set by the event system.
    bool hovered = false;
    bool pressed = false;
    bool focused = false;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
