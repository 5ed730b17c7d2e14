#pragma once
// Police lights on a fixed cycle: red 0.5 s, then blue 0.5 s, then the next
// physics step starts the next cycle.

#include "engine/core/object.h"

namespace game {

class PoliceLightsGlow : public engine::Component {
public:
    engine::ObjectRef BlueLight_1, RedLight_2;
    bool InitBool = true;

    void fixedUpdate() override;
    void RedLight_On();
    void BlueLight_On();
};

}  // namespace game
