#pragma once
// Swings a menu camera round at a steady rate.

#include "engine/core/object.h"

namespace game {

class MenuCamRotation : public engine::Component {
public:
    float speed = 0;  // degrees per second

    void update() override;
};

}  // namespace game
