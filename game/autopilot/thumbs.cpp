#include "game/autopilot/thumbs.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace game::autopilot {
namespace {

// The player's input eases arrow steering in at this rate and back at the
// other (per second); tracking that keeps the eased value near the wanted one.
constexpr float kArrowIn = 4.0f, kArrowBack = 6.0f;
constexpr float kArrowSlack = 0.08f;
// Tilt that gives full lock, and the resting tilt of a phone held in two hands.
constexpr float kFullTilt = 0.4f;
constexpr engine::Vec3 kRestingTilt{0, -0.3f, -0.9f};

float moveTowards(float v, float target, float step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

}  // namespace

void Thumbs::apply(const engine::VehicleControls& wanted, engine::MobileControlType scheme, float dt) {
    using engine::MobileControlType;
    engine::VehicleControls& screen = engine::mobile_input::current();
    const float steer = std::clamp(wanted.steer, -1.0f, 1.0f);
    screen.steer = 0;
    switch (scheme) {
        case MobileControlType::SteeringWheel:
            screen.steer = steer;
            break;
        case MobileControlType::Joystick:
            // The stick is gentle near the centre (steer = x^1.5): push it further.
            screen.steer = std::copysign(std::pow(std::abs(steer), 1 / 1.5f), steer);
            break;
        case MobileControlType::TouchScreen: {
            // Arrow buttons: hold one while the eased steering lags the wanted value.
            float press = 0;
            if (steer > arrowSteer_ + kArrowSlack)
                press = 1;
            else if (steer < arrowSteer_ - kArrowSlack)
                press = -1;
            else if (std::abs(steer) > kArrowSlack && std::abs(arrowSteer_) < std::abs(steer))
                press = std::copysign(1.0f, steer);
            float rate = std::abs(press) > std::abs(arrowSteer_) ? kArrowIn : kArrowBack;
            arrowSteer_ = moveTowards(arrowSteer_, press, rate * dt);
            screen.steer = press;
            break;
        }
        case MobileControlType::Gyro:
            engine::Input::setAcceleration(kRestingTilt + engine::Vec3{steer * kFullTilt, 0, 0});
            tilting_ = true;
            break;
    }
    screen.throttle = std::clamp(wanted.throttle, 0.0f, 1.0f);
    screen.brake = std::clamp(wanted.brake, 0.0f, 1.0f);
    screen.handbrake = std::clamp(wanted.handbrake, 0.0f, 1.0f);
    screen.boost = false;  // nitro goes through its own button
}

void Thumbs::release() {
    engine::mobile_input::clear();
    arrowSteer_ = 0;
    if (tilting_) engine::Input::setAcceleration(kRestingTilt);
    tilting_ = false;
}

}  // namespace game::autopilot
