#pragma once
// Police lights that alternate blue and red, 0.2 s each, blue first.

#include "engine/core/object.h"

namespace game {

class PoliceLights : public engine::Component {
public:
    engine::ObjectRef LightBlue, RedBlue;
    int Counter = 0;  // 0 blue phase, 1 red phase

    void fixedUpdate() override;
    void CounterRed();
    void CounterBlue();
};

}  // namespace game
