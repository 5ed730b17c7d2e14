#pragma once
// Car templates for the scene files: the eight police cars the player drives
// (tuned by the garage's bars), and the civilian cars of traffic, the chases
// and the car parks, which share their looks.

#include <string>

#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"
#include "tools/worldgen/scene_json.h"

namespace worldgen {

// The shared templates the cars refer to (field values).
struct EffectRefs {
    Json sparks;  // the spark burst
};

// Tuning of police car 0..7 from the garage's power, speed and handling bars.
engine::CarTuning policeCarTuning(int car);
engine::CarLayout policeCarLayout(int car);

// The player's car `car` (0..7), tagged "Player"; ids inside start with "car<k>-".
Json policeCar(int car, const EffectRefs& fx);

// A civilian car's looks (body, wheels, brake light) under `root`, with the
// wheel objects named Wheel_FL.. for the AI components; `paint` picks the colour.
// Returns the body size for colliders.
struct CivilianParts {
    engine::Vec3 bodySize;
    float bodyLift;
    std::string wheelFL, wheelFR, wheelRL, wheelRR, brakeLight;  // ids
};
CivilianParts civilianLooks(Node& root, int shape, bool criminal, int paint, const std::string& idPrefix);

// Mesh and material asset names the cars use (made by game code at load).
std::string policeBodyAsset(int car);
std::string civilianBodyAsset(int shape, bool criminal, int paint);

}  // namespace worldgen
