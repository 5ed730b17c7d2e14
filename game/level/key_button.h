#pragma once
// A key for a button of the HUD: the player's control `action` (a name of
// engine/input/controls.h: "pause", "reset" ...) and, with `backKey`, Escape
// or the device's back button press the button as a click would, while the
// button is on screen and a click could reach it (nothing covers it). A press
// acts once: a dialog the click opens does not see it.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace game {

class KeyButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    std::string action;
    bool backKey = false;

    void update() override;

private:
    bool reachable(engine::Button& b) const;
};

}  // namespace game
