/*
 * Turns one finger's position into steering: a press claims the joystick, drags by that same
 * finger move the knob, and release or disabling lets go. moveTo() and release() write both the
 * knob position and the shared mobile steer value, so the two stay in step.
 */
#include "game/level/joystick_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/vehicle_controls.h"

namespace game {
namespace {
// Must equal the initial value of pointer_, or the first press would be refused.
constexpr int kNone = -2;
}

void JoystickControl::onPointerDown(const engine::PointerEvent& e) {
    if (pointer_ != kNone) return;
    pointer_ = e.pointerId;
    moveTo(e.position);
}

void JoystickControl::onDrag(const engine::PointerEvent& e) {
    if (e.pointerId == pointer_) moveTo(e.position);
}

void JoystickControl::onPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void JoystickControl::onDisable() { release(); }

void JoystickControl::moveTo(engine::Vec2 p) {
    const auto* rt = gameObject().getComponent<engine::RectTransform>();
    const auto* canvas = gameObject().getComponentInParent<engine::Canvas>();
    if (!rt || radius <= 0) return;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec2 c = rt->screenRect().center();
    engine::Vec2 offset{(p.x - c.x) / scale, (p.y - c.y) / scale};
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // With radius 110, an offset of (132, 176) has length 220 and becomes (66, 88), which steers
    // 66 / 110 = 0.6.
    if (length > radius) offset = {offset.x * radius / length, offset.y * radius / length};
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition = offset;
    engine::mobile_input::current().steer = std::clamp(offset.x / radius, -1.0f, 1.0f);
}

void JoystickControl::release() {
    // onDisable() also comes here, and an untouched joystick must not zero a steer value that
    // another control wrote.
    if (pointer_ == kNone) return;
    pointer_ = kNone;
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition = {0, 0};
    engine::mobile_input::current().steer = 0;
}

PURSUIT_COMPONENT(JoystickControl) {
    t.field("knob", &JoystickControl::knob);
    t.field("radius", &JoystickControl::radius);
}

}  // namespace game
