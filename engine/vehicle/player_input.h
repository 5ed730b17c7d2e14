#pragma once
// The player's controls, read at each physics step (so that they follow the
// step whatever the frame rate): the keys and pad controls of the player's
// bindings (engine/input/controls.h) always, plus the on-screen controls of the
// current scheme.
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
    // Once a frame: what moved since the last frame (the mouse standing in for
    // the tilt) is taken in, so that it counts once however many steps follow.
    void sampleFrame(MobileControlType scheme);
    // At a physics step of `dt` seconds; the result is quantized().
    VehicleControls read(MobileControlType scheme, float dt);
    void reset();

private:
    float touchSteer_ = 0;
    float desktopTilt_ = 0;
    MobileControlType last_ = MobileControlType::SteeringWheel;
    bool nitroPressed_ = false;  // since the last step
};

}  // namespace engine
