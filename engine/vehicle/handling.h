#pragma once
// How each handling preset drives: plain numbers that scale a car's own tuning.
// The preset is one global setting (vehicle_settings), so changing it changes
// every car at once.

#include "engine/vehicle/vehicle_settings.h"

namespace engine {

struct HandlingParams {
    float grip;           // tyre friction (sideways)
    float longGrip;       // tyre friction (driving and braking)
    float peakSlip;       // slip angle (degrees) at which sideways grip peaks
    float slideGrip;      // share of the grip left in a full slide
    float slideFalloff;   // degrees past the peak until only slideGrip is left
    float handbrakeGrip;  // share of the rear grip left with the handbrake on
    float torque;         // engine torque
    float topSpeed;       // top speed
    float steer;          // steering angle
    float counterSteer;   // automatic counter-steer, share of the rear slip angle
    float yawDamping;     // stability help against spinning (per second)
    float downforce;
    float antiRoll;
    float spring;  // suspension stiffness and damping
    float mass;
    float comHeight;      // metres added to the centre of mass height
    float airLift;        // share of the weight carried while airborne (big air)
    float airLevel;       // how strongly the car levels itself in the air
    float rollInfluence;  // height at which tyre forces act: 1 at the ground, 0 at the centre of mass
    float angularDrag;
    float traction;     // share of the tyre's grip the engine may use (1: no traction control)
    float slideAssist;  // how much grip comes back while the steering is centred (slides end when you let go)
};

const HandlingParams& handlingFor(HandlingPreset preset);

}  // namespace engine
