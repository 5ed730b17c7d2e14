#pragma once
// One value for what drives a car, whoever drives it: keyboard, game
// controller, the four on-screen schemes or the AI driver.

namespace engine {

struct VehicleControls {
    float steer = 0;      // -1 full left .. 1 full right
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (also reverse once stopped)
    float handbrake = 0;  // 0..1
    bool boost = false;
};

// What the on-screen controls of the current scheme report this frame. The HUD
// widgets write it; the player's car reads it together with keys and pads.
namespace mobile_input {
VehicleControls& current();
void clear();
}  // namespace mobile_input

}  // namespace engine
