/*
 * Reads the control type on every update and switches each of four scene objects on only when its
 * own scheme is the current one. At most one is therefore active, and a changed setting shows at
 * the next update without any notification.
 */
#include "game/level/control_scheme_switch.h"

#include "engine/core/registry.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level/level_helpers.h"

namespace game {

void ControlSchemeSwitch::update() {
    using engine::MobileControlType;
    const MobileControlType scheme = engine::vehicle_settings::controlType();
    setActive(arrows, scheme == MobileControlType::TouchScreen);
    setActive(tilt, scheme == MobileControlType::Gyro);
    setActive(wheel, scheme == MobileControlType::SteeringWheel);
    setActive(joystick, scheme == MobileControlType::Joystick);
}

PURSUIT_COMPONENT(ControlSchemeSwitch) {
    t.field("arrows", &ControlSchemeSwitch::arrows);
    t.field("tilt", &ControlSchemeSwitch::tilt);
    t.field("wheel", &ControlSchemeSwitch::wheel);
    t.field("joystick", &ControlSchemeSwitch::joystick);
}

}  // namespace game
