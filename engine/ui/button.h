#pragma once
// A button: tints by state, a short press-down scale, and click handlers bound
// by name (a component and one of its public methods) or added in code.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Image;

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.94f;
    float fadeDuration = 0.1f;  // seconds of real time for tint and scale changes
    // The image the tint applies to; the button's own image when unset.
    Ref<Image> targetGraphic;

    // Handlers by name: entry i calls method onClickMethods[i] of onClickTargets[i].
    std::vector<Ref<Component>> onClickTargets;
    std::vector<std::string> onClickMethods;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs every handler, as a click does (nothing when not interactable).
    void click();
    // A tap from code (the autopilot): the click comes at the UI's next event
    // dispatch, where a finger's would, if the button is still shown then; at
    // once when no UI dispatches events.
    void tap();
    // Sees every click that runs handlers, before they run (a recording of the
    // run keeps them); empty: none.
    static void setClickObserver(std::function<void(Button&)> observer);

    // Presentation state, set by the event system.
    bool hovered = false;
    bool pressed = false;
    bool focused = false;

    // The tint and scale being shown, moving toward the state's over fadeDuration.
    Color currentTint() const { return tint_; }
    float currentScale() const { return scale_; }
    void animate(float realDeltaTime, bool effectivelyInteractable);
    // A hidden button comes back in its normal state, without a fade.
    void onDisable() override;

private:
    std::vector<std::function<void()>> listeners_;
    Color tint_ = Color::white();
    float scale_ = 1.0f;
    bool animated_ = false;
};

}  // namespace engine
