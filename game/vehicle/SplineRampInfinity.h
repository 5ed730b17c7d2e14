#pragma once
// The player car's stunts: ramps that carry it along a spline, and side-flip
// pads that throw it into a spinning jump and then set it upright again.

#include "engine/core/object.h"

namespace engine {
class Rigidbody;
class Spline;
class SplineFollower;
class VehicleCamera;
}  // namespace engine

namespace game {

class SplineRampInfinity : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> splineFollower;  // on the car itself
    engine::Ref<engine::Spline> rampSpline;              // the ramp being ridden
    engine::Ref<engine::VehicleCamera> vehicleCamera;
    engine::Ref<engine::Rigidbody> Player;
    engine::ObjectRef PlayerObj;
    bool InAirShortBool = false;  // the spinning jump is under way
    engine::Quat newRotation;     // where the car is turned back to
    bool resetCarBool = false;    // turning the car upright
    bool Pushbool = false;        // a forward push is due

    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onDisable() override;

    // Delayed calls.
    void DelayInAirShortBoolFalses();
    void DelayResetCar();
};

}  // namespace game
