#pragma once
// Where keyboard and controller focus goes when a panel opens. A panel names
// its first button with a FocusOnEnable; while the player is moving the focus
// with keys or a pad, the focus lands there as soon as the button can take it,
// and the first move of someone who was using the pointer starts there too.
// FocusHighlight shows its image only while a button has the focus, so that
// a pad user always sees where they are.

#include "engine/core/object.h"

namespace engine {

class Button;
class Image;

namespace ui {
// Asks for the focus to go to `button` at the next input step that can reach it.
void requestFocus(Button* button);
// The request not yet served; null when none.
Button* requestedFocus();
void clearFocusRequest();
// The button that has the focus (shown or not), as the last input step left it.
Button* currentFocus();
void noteFocus(Button* button);
}  // namespace ui

class FocusOnEnable : public Component {
public:
    Ref<Button> button;
    // Where the focus goes back to when the panel closes (a dialog over a
    // panel that stays open); none when unset.
    Ref<Button> returnButton;
    void onEnable() override;
    void onDisable() override;
};

class FocusHighlight : public Component {
public:
    Ref<Button> button;  // the button whose focus it shows (its parent's when unset)
    void lateUpdate() override;
    void onEnable() override;

private:
    void show();
};

}  // namespace engine
