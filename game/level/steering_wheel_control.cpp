#include "game/level/steering_wheel_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_controls.h"

namespace game {
namespace {

constexpr int kNone = -2;
constexpr float kDegrees = 180.0f / 3.14159265f;

// The shortest signed turn from a to b, degrees.
float turnBetween(float a, float b) {
    // From 170 to -170 the sum is 200, giving a turn of 20 rather than -340, so crossing the left
    // side does not make the wheel jump.
    float d = std::fmod(b - a + 540.0f, 360.0f);
    // fmod keeps the sign of its first argument, so a negative sum needs lifting into 0..360.
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

}  // namespace

float SteeringWheelControl::pointerAngle(engine::Vec2 p) const {
    engine::Vec2 c{0, 0};
    if (const auto* rt = gameObject().getComponent<engine::RectTransform>()) c = rt->screenRect().center();
    return std::atan2(p.y - c.y, p.x - c.x) * kDegrees;  // counter-clockwise, y up
}

void SteeringWheelControl::onPointerDown(const engine::PointerEvent& e) {
    if (pointer_ != kNone) return;  // one finger turns it
    pointer_ = e.pointerId;
    lastPointerAngle_ = pointerAngle(e.position);
}

void SteeringWheelControl::onDrag(const engine::PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    const float now = pointerAngle(e.position);
    // Counter-clockwise on screen turns the wheel left.
    angle_ = std::clamp(angle_ - turnBetween(lastPointerAngle_, now), -maxAngle, maxAngle);
    // Stored even when the angle was clamped, so a finger that turned past the limit moves the
    // wheel as soon as it reverses.
    lastPointerAngle_ = now;
    apply();
}

void SteeringWheelControl::onPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId == pointer_) pointer_ = kNone;
}

void SteeringWheelControl::update() {
    if (pointer_ == kNone && angle_ != 0) {
        // Real time: the wheel comes back even while the game is stopped.
        const float step = returnSpeed * engine::Time::unscaledDeltaTime();
        angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
        apply();
    }
    showTurn();
}

// The wheel shows how the car steers, whatever steers it: a finger on the
// wheel, the keys or a pad.
void SteeringWheelControl::showTurn() {
    engine::CarController* car = playerCar_.get();
    if (!car) playerCar_ = car = engine::findPlayerCar();
    const bool held = pointer_ != kNone;  // under the finger it follows the finger, also while paused
    const float turn = car && !held ? std::clamp(car->controls.steer, -1.0f, 1.0f) * maxAngle : angle_;
    if (engine::RectTransform* g = grip.get()) {
        const float a = turn / kDegrees;
        g->anchoredPosition = {std::sin(a) * gripRadius, std::cos(a) * gripRadius};
    }
}

void SteeringWheelControl::onDisable() {
    pointer_ = kNone;
    angle_ = 0;
    apply();
}

void SteeringWheelControl::apply() {
    const float lock = maxAngle > 0 ? maxAngle : 1.0f;
    engine::mobile_input::current().steer = std::clamp(angle_ / lock, -1.0f, 1.0f);
    showTurn();
}

PURSUIT_COMPONENT(SteeringWheelControl) {
    t.field("grip", &SteeringWheelControl::grip);
    t.field("gripRadius", &SteeringWheelControl::gripRadius);
    t.field("maxAngle", &SteeringWheelControl::maxAngle);
    t.field("returnSpeed", &SteeringWheelControl::returnSpeed);
}

}  // namespace game
