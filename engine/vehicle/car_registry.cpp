// Car controller fields by name: scene files, instantiate (which copies what
// is registered) and the scenario runner.

#include "engine/core/registry.h"
#include "engine/vehicle/car_controller.h"

namespace engine {
// Every number of the tuning, by the member's own name: a car template's
// tuning reaches its copies and scene files whole.
#define PURSUIT_TUNING_FIELD(member) \
    t.nestedField(                   \
        #member, [](CarController & c) -> auto& { return c.tuning.member; })

// PURSUIT_TUNING_FIELD turns each member's name into its key and returns a reference into
// c.tuning, so a by-name write lands in the car's own tuning struct. A tuning member without a
// line here cannot be reached by this route, and renaming one also changes the key that scene
// files must use.
PURSUIT_COMPONENT(CarController) {
    t.field("playerInput", &CarController::playerInput);
    t.field("deformableParts", &CarController::deformableParts);
    PURSUIT_TUNING_FIELD(mass);
    PURSUIT_TUNING_FIELD(maxEngineTorque);
    PURSUIT_TUNING_FIELD(minRpm);
    PURSUIT_TUNING_FIELD(maxRpm);
    PURSUIT_TUNING_FIELD(peakTorqueRpm);
    PURSUIT_TUNING_FIELD(gearRatios);
    PURSUIT_TUNING_FIELD(finalDrive);
    PURSUIT_TUNING_FIELD(reverseRatio);
    PURSUIT_TUNING_FIELD(topSpeedKmh);
    PURSUIT_TUNING_FIELD(brakeTorque);
    PURSUIT_TUNING_FIELD(handbrakeTorque);
    PURSUIT_TUNING_FIELD(maxSteerAngle);
    PURSUIT_TUNING_FIELD(highSpeedSteerAngle);
    PURSUIT_TUNING_FIELD(steerSpeed);
    PURSUIT_TUNING_FIELD(downforce);
    PURSUIT_TUNING_FIELD(airDrag);
    PURSUIT_TUNING_FIELD(antiRoll);
    PURSUIT_TUNING_FIELD(gripFront);
    PURSUIT_TUNING_FIELD(gripRear);
    PURSUIT_TUNING_FIELD(boostTorque);
    PURSUIT_TUNING_FIELD(dentRadius);
    PURSUIT_TUNING_FIELD(maxDent);
    PURSUIT_TUNING_FIELD(centerOfMass);
    // Reads and writes go through speed() and setSpeed(), so setting this by name runs the
    // setter's code instead of storing a number.
    t.property<float>(
        "currentSpeed", [](const CarController& c) { return c.speed(); },
        [](CarController& c, float v) { c.setSpeed(v); });
    // The setter is empty: a value written by name is dropped, and reads keep coming from the
    // controller. gear and damage below work the same way, so of these four properties only
    // currentSpeed can be changed by name.
    t.property<bool>(
        "isDrifting", [](const CarController& c) { return c.isDrifting(); }, [](CarController&, bool) {});
    t.property<int>(
        "gear", [](const CarController& c) { return c.gear(); }, [](CarController&, int) {});
    t.property<float>(
        "damage", [](const CarController& c) { return c.damage(); }, [](CarController&, float) {});
    t.method("repair", &CarController::repair);
}

#undef PURSUIT_TUNING_FIELD

// Plain inputs without a setter: a by-name write goes straight into the member, with no clamping
// here.
PURSUIT_COMPONENT(VehicleAIDriver) {
    t.field("steerInput", &VehicleAIDriver::steerInput);
    t.field("throttleInput", &VehicleAIDriver::throttleInput);
    t.field("brakeInput", &VehicleAIDriver::brakeInput);
    t.field("handbrakeInput", &VehicleAIDriver::handbrakeInput);
}

}  // namespace engine
