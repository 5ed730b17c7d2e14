#pragma once
// Spins a display wheel (garage and menu cars) by a fixed step each frame.

#include "engine/core/object.h"

namespace game {

class PlayerWheelRotation : public engine::Component {
public:
    void update() override;
};

}  // namespace game
