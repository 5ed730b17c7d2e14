/*
 * Merges key, pad and on-screen controls into one set of controls per physics step. The per-frame
 * call gathers mouse tilt and nitro presses, and the per-step call turns them into clamped,
 * quantized values. Both compare the scheme with the last one seen, so whichever runs first after
 * a switch drops the steering carried over from the old scheme.
 */
#include "engine/vehicle/player_input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/controls.h"
#include "engine/input/input.h"

namespace engine {
namespace {

float larger(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

float moveTowards(float v, float target, float step) {
    if (v < target) return std::min(v + step, target);
    return std::max(v - step, target);
}

constexpr float kTouchSteerRate = 4.0f;  // full lock in a quarter second
constexpr float kTouchReturnRate = 6.0f;
constexpr float kGyroSensitivity = 2.5f;  // a tilt of 0.4 g is full lock
constexpr float kGyroDeadZone = 0.05f;
constexpr float kMouseTilt = 0.02f;  // tilt per unit of the "Mouse X" axis (10 pixels)

// The finite check comes first because clamping would let a NaN through.
float onGrid(float v, float lo) {
    if (!std::isfinite(v)) return 0;
    return std::round(std::clamp(v, lo, 1.0f) * kControlSteps) / kControlSteps;
}

}  // namespace

VehicleControls quantized(const VehicleControls& c) {
    return {onGrid(c.steer, -1), onGrid(c.throttle, 0), onGrid(c.brake, 0), onGrid(c.handbrake, 0), c.boost, c.nitro};
}

// Leaves nitroPressed_ alone, so a press waiting for its step survives a change of scheme.
void PlayerInput::reset() {
    touchSteer_ = 0;
    desktopTilt_ = 0;
}

void PlayerInput::sampleFrame(MobileControlType scheme) {
    if (scheme != last_) {
        reset();
        last_ = scheme;
    }
    if (scheme == MobileControlType::Gyro)
        desktopTilt_ = std::clamp(desktopTilt_ + Input::getAxis("Mouse X") * kMouseTilt, -1.0f, 1.0f);
    if (controls::pressed(controls::Action::Nitro)) nitroPressed_ = true;
}

VehicleControls PlayerInput::read(MobileControlType scheme, float dt) {
    if (scheme != last_) {
        reset();
        last_ = scheme;
    }
    const VehicleControls& screen = mobile_input::current();
    float steer = 0;
    switch (scheme) {
        case MobileControlType::TouchScreen: {
            float target = std::clamp(screen.steer, -1.0f, 1.0f);
            // Compares magnitudes only: swinging from 1 to -1 with dt 0.02 moves 0.12 in the first
            // step, then 0.08 per step.
            float rate = std::abs(target) > std::abs(touchSteer_) ? kTouchSteerRate : kTouchReturnRate;
            touchSteer_ = moveTowards(touchSteer_, target, rate * dt);
            steer = touchSteer_;
            break;
        }
        case MobileControlType::SteeringWheel:
            steer = screen.steer;
            break;
        case MobileControlType::Joystick: {
            float x = std::clamp(screen.steer, -1.0f, 1.0f);
            // The power is taken of the magnitude, since a negative base would give NaN; 0.25
            // becomes 0.125.
            steer = std::copysign(std::pow(std::abs(x), 1.5f), x);
            break;
        }
        case MobileControlType::Gyro: {
            float tilt = Input::acceleration().x + desktopTilt_;
            if (std::abs(tilt) < kGyroDeadZone) tilt = 0;
            // The dead zone is not subtracted, so steering starts at about 0.125; results beyond
            // full lock are clamped below.
            steer = tilt * kGyroSensitivity;
            break;
        }
    }
    using controls::Action;
    VehicleControls c;
    // The stronger source wins with its sign; opposite inputs don't cancel out.
    c.steer = std::clamp(larger(controls::steer(), steer), -1.0f, 1.0f);
    c.throttle = std::clamp(std::max(controls::value(Action::Throttle), screen.throttle), 0.0f, 1.0f);
    c.brake = std::clamp(std::max(controls::value(Action::Brake), screen.brake), 0.0f, 1.0f);
    c.handbrake = std::clamp(std::max(controls::value(Action::Handbrake), screen.handbrake), 0.0f, 1.0f);
    // The nitro key does what the nitro button does, through the gauge; it gives
    // the engine nothing. A press let go in a frame with no step counts at the next.
    c.nitro = controls::held(Action::Nitro) || nitroPressed_;
    // Cleared once used, so a tap counts for one step only.
    nitroPressed_ = false;
    return quantized(c);
}

}  // namespace engine
