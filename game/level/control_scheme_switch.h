#pragma once
// Shows the on-screen steering of the current control scheme (the level start
// and the controls panel choose it) and hides the other three.

#include "engine/core/object.h"

namespace game {

class ControlSchemeSwitch : public engine::Component {
public:
    engine::ObjectRef arrows, tilt, wheel, joystick;  // TouchScreen, Gyro, SteeringWheel, Joystick

    void update() override;
};

}  // namespace game
