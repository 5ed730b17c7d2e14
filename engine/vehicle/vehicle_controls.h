#pragma once
// One value for what drives a car, whoever drives it: keyboard, game
// controller, the four on-screen schemes or the AI driver.

namespace engine {

struct VehicleControls {
    float steer = 0;      // -1 full left .. 1 full right
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (also reverse once stopped)
    float handbrake = 0;  // 0..1
    bool boost = false;   // the engine's extra torque (code and AI drivers; never the player's keys)
    bool nitro = false;   // the player's nitro input held: the nitro gauge spends it, the engine does not

    bool operator==(const VehicleControls&) const = default;
};

// The player's controls reach the car in steps of 1/kControlSteps: finer than
// a thumb, a stick or a tilt can set, and a whole number that a recording of
// the run keeps exactly in a byte or two. Values off the range or not finite
// come out clamped (not finite: 0).
inline constexpr int kControlSteps = 1024;
VehicleControls quantized(const VehicleControls& controls);

// What the on-screen controls of the current scheme report this frame. The HUD
// widgets write it; the player's car reads it together with keys and pads.
namespace mobile_input {
VehicleControls& current();
void clear();
}  // namespace mobile_input

}  // namespace engine
