#pragma once
// A message that goes away by itself: `seconds` after its object is shown it
// hides it again (the no-internet and no-video messages of the free-cash button).

#include "engine/core/object.h"

namespace game {

class AutoHide : public engine::Component {
public:
    float seconds = 2.5f;

    void onEnable() override;
    void onDisable() override;
    void Hide();
};

}  // namespace game
