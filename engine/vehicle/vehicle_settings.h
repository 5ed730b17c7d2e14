#pragma once
// Settings of the vehicle physics controller shared by every car: the handling
// preset and the on-screen control scheme.

namespace engine {

enum class HandlingPreset { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4 };

enum class MobileControlType { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

namespace vehicle_settings {
HandlingPreset handlingPreset();
void setHandlingPreset(HandlingPreset preset);
MobileControlType controlType();
void setControlType(MobileControlType type);
const char* presetName(HandlingPreset preset);
const char* controlTypeName(MobileControlType type);
}  // namespace vehicle_settings

}  // namespace engine
