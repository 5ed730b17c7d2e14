#pragma once
// The player's controls of one frame: keyboard and game controller always,
// plus the on-screen controls of the current scheme.
//
// TouchScreen: arrow buttons, so steering eases in and out. SteeringWheel: the
// wheel's turn is the steering. Joystick: a stick, gentle near the centre.
// Gyro: the device's tilt steers; on a desktop the mouse (moved sideways)
// stands in for the tilt, and the keys work as everywhere.

#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

class PlayerInput {
public:
    VehicleControls read(MobileControlType scheme, float dt);
    void reset();

private:
    float touchSteer_ = 0;
    float desktopTilt_ = 0;
    MobileControlType last_ = MobileControlType::SteeringWheel;
};

}  // namespace engine
