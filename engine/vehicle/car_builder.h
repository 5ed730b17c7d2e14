#pragma once
// Puts together a drivable car on an object: body, box collider, four wheels
// and the controller. Scene generators, tests and benchmarks use it; a car
// template made by hand needs the same parts.

#include "engine/core/object.h"

namespace engine {

class CarController;

struct CarLayout {
    Vec3 bodySize{1.8f, 0.9f, 4.2f};
    float bodyLift = 0.7f;  // centre of the body box above the car's origin (its ground point)
    float wheelBase = 2.6f;
    float track = 1.55f;
    float wheelRadius = 0.34f;
    float mountHeight = 0.5f;  // wheel mounts above the origin
    float suspension = 0.22f;
    bool frontDrive = false;
    bool rearDrive = true;
    float mass = 1350;
};

namespace vehicle {
// Adds the parts below `root` (which should be inactive or freshly made) and
// returns the controller. Wheels are named Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR.
CarController* buildCar(GameObject& root, const CarLayout& layout = {});
}  // namespace vehicle

}  // namespace engine
