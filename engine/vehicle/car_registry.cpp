// Car controller fields by name: scene files, instantiate (which copies what
// is registered) and the scenario runner.

#include "engine/core/registry.h"
#include "engine/vehicle/car_controller.h"

namespace engine {
namespace {

template <float CarTuning::*M>
void tuningField(TypeBuilder<CarController>& t, const char* name) {
    t.property<float>(
        name, [](const CarController& c) { return c.tuning.*M; }, [](CarController& c, float v) { c.tuning.*M = v; },
        true);
}

}  // namespace

PURSUIT_COMPONENT(CarController) {
    t.field("playerInput", &CarController::playerInput);
    t.field("deformableParts", &CarController::deformableParts);
    tuningField<&CarTuning::mass>(t, "mass");
    tuningField<&CarTuning::maxEngineTorque>(t, "maxEngineTorque");
    tuningField<&CarTuning::minRpm>(t, "minRpm");
    tuningField<&CarTuning::maxRpm>(t, "maxRpm");
    tuningField<&CarTuning::peakTorqueRpm>(t, "peakTorqueRpm");
    tuningField<&CarTuning::finalDrive>(t, "finalDrive");
    tuningField<&CarTuning::reverseRatio>(t, "reverseRatio");
    tuningField<&CarTuning::topSpeedKmh>(t, "topSpeedKmh");
    tuningField<&CarTuning::brakeTorque>(t, "brakeTorque");
    tuningField<&CarTuning::handbrakeTorque>(t, "handbrakeTorque");
    tuningField<&CarTuning::maxSteerAngle>(t, "maxSteerAngle");
    tuningField<&CarTuning::highSpeedSteerAngle>(t, "highSpeedSteerAngle");
    tuningField<&CarTuning::steerSpeed>(t, "steerSpeed");
    tuningField<&CarTuning::downforce>(t, "downforce");
    tuningField<&CarTuning::antiRoll>(t, "antiRoll");
    tuningField<&CarTuning::gripFront>(t, "gripFront");
    tuningField<&CarTuning::gripRear>(t, "gripRear");
    tuningField<&CarTuning::boostTorque>(t, "boostTorque");
    tuningField<&CarTuning::dentRadius>(t, "dentRadius");
    tuningField<&CarTuning::maxDent>(t, "maxDent");
    t.property<Vec3>(
        "centerOfMass", [](const CarController& c) { return c.tuning.centerOfMass; },
        [](CarController& c, Vec3 v) { c.tuning.centerOfMass = v; }, true);
    t.property<float>(
        "currentSpeed", [](const CarController& c) { return c.speed(); },
        [](CarController& c, float v) { c.setSpeed(v); });
    t.property<bool>(
        "isDrifting", [](const CarController& c) { return c.isDrifting(); }, [](CarController&, bool) {});
    t.property<int>(
        "gear", [](const CarController& c) { return c.gear(); }, [](CarController&, int) {});
    t.property<float>(
        "damage", [](const CarController& c) { return c.damage(); }, [](CarController&, float) {});
    t.method("repair", &CarController::repair);
}

PURSUIT_COMPONENT(VehicleAIDriver) {
    t.field("steerInput", &VehicleAIDriver::steerInput);
    t.field("throttleInput", &VehicleAIDriver::throttleInput);
    t.field("brakeInput", &VehicleAIDriver::brakeInput);
    t.field("handbrakeInput", &VehicleAIDriver::handbrakeInput);
}

}  // namespace engine
