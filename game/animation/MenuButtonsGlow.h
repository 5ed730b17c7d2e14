#pragma once
// A menu button's glow that alternates blue and red, 0.5 s each, blue first.

#include "engine/core/object.h"

namespace game {

class MenuButtonsGlow : public engine::Component {
public:
    engine::ObjectRef Blue, Red;
    int Counter = 0;  // 0 blue phase, 1 red phase

    void fixedUpdate() override;
    void CounterRed();
    void CounterBlue();
};

}  // namespace game
