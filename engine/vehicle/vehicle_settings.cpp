/*
 * Keeps the handling preset, the control scheme and the on-screen control values once for the
 * whole program, in file-local variables reached through these functions. A setter given a number
 * outside its enum logs a warning and keeps the old value. Scheme and on-screen values are tied
 * together: changing the scheme clears the values.
 */
#include "engine/vehicle/vehicle_settings.h"

#include "engine/core/log.h"
#include "engine/vehicle/vehicle_controls.h"

namespace engine {
namespace {
HandlingPreset g_preset = HandlingPreset::SemiArcade;
MobileControlType g_control = MobileControlType::SteeringWheel;
VehicleControls g_mobile;
}  // namespace

namespace vehicle_settings {

HandlingPreset handlingPreset() { return g_preset; }

void setHandlingPreset(HandlingPreset p) {
    int i = static_cast<int>(p);
    if (i < 0 || i > 4) {
        log::warning("vehicle settings: no handling preset " + std::to_string(i));
        return;
    }
    g_preset = p;
}

MobileControlType controlType() { return g_control; }

void setControlType(MobileControlType t) {
    int i = static_cast<int>(t);
    if (i < 0 || i > 3) {
        log::warning("vehicle settings: no control scheme " + std::to_string(i));
        return;
    }
    // Must come before the assignment, which would make the two equal. Setting the same scheme
    // again keeps what is being pressed.
    if (t != g_control) g_mobile = {};  // the old scheme's widgets are gone
    g_control = t;
}

const char* presetName(HandlingPreset p) {
    static const char* kNames[] = {"Simulator", "Racing", "SemiArcade", "Drift", "Fun"};
    int i = static_cast<int>(p);
    // A number outside the enum yields "?" instead of reading past the array.
    return i >= 0 && i < 5 ? kNames[i] : "?";
}

const char* controlTypeName(MobileControlType t) {
    static const char* kNames[] = {"TouchScreen", "Gyro", "SteeringWheel", "Joystick"};
    int i = static_cast<int>(t);
    return i >= 0 && i < 4 ? kNames[i] : "?";
}

}  // namespace vehicle_settings

namespace mobile_input {
VehicleControls& current() { return g_mobile; }
void clear() { g_mobile = {}; }
}  // namespace mobile_input

}  // namespace engine
