#pragma once
// Turns a garage car on its turntable at a steady rate.

#include "engine/core/object.h"

namespace game {

class MenuCarRotation : public engine::Component {
public:
    float speed = 0;  // degrees per second

    void fixedUpdate() override;
};

}  // namespace game
