#pragma once
// The autopilot's hands: turns the controls it wants into what a player does
// on the on-screen controls of the current scheme, the same path the HUD's
// arrows, wheel, stick and tilt take into the player's car.

#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"

namespace game::autopilot {

class Thumbs {
public:
    // Writes this frame's on-screen controls (and the device tilt for Gyro).
    void apply(const engine::VehicleControls& wanted, engine::MobileControlType scheme, float dt);
    // Lets go of everything.
    void release();

private:
    float arrowSteer_ = 0;  // where the eased arrow steering stands
    bool tilting_ = false;
};

}  // namespace game::autopilot
