#pragma once
// The vehicle physics controller of one car: engine, gears, brakes, steering,
// grip by handling preset, body deformation and repair. Its controls come from
// the player (keys, pads, on-screen controls of the current scheme) or from an
// AI driver on the same object.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controls.h"

namespace engine {

class Rigidbody;
class WheelCollider;

// Tuning of one car, plain data (cars differ by these numbers only).
struct CarTuning {
    float mass = 1350;                 // kg
    float maxEngineTorque = 420;       // N·m at the peak of the curve
    float minRpm = 900, maxRpm = 7200;
    float peakTorqueRpm = 4500;
    std::vector<float> gearRatios{3.4f, 2.1f, 1.5f, 1.15f, 0.92f, 0.76f};
    float finalDrive = 3.6f;
    float reverseRatio = 3.2f;
    float topSpeedKmh = 220;
    float brakeTorque = 3200;          // per wheel
    float handbrakeTorque = 5000;
    float maxSteerAngle = 38;          // degrees at standstill
    float highSpeedSteerAngle = 9;     // degrees at top speed
    float steerSpeed = 4;              // how fast the wheel turns (1/s)
    float downforce = 2.5f;            // N per (km/h)^2 scale factor
    float antiRoll = 7000;             // N·m per unit of roll
    float gripFront = 1.0f, gripRear = 1.0f;
    Vec3 centerOfMass{0, -0.35f, 0.05f};
};

class CarController : public Component {
public:
    CarTuning tuning;
    // The player drives this car (keys, pads, on-screen controls). When false,
    // only `controls` set from code (the AI driver) drive it.
    bool playerInput = true;
    // Controls of this frame; filled from the player's input when playerInput.
    VehicleControls controls;

    // Forward speed in km/h (negative when reversing).
    float speed() const;
    // Sets the speed along the car's forward axis (km/h).
    void setSpeed(float kmh);
    // Whether the rear wheels are sliding sideways (a drift) at this moment.
    bool isDrifting() const;
    // Forces the drifting flag (tests and the autopilot's scripted checks); nullopt returns it to the simulation.
    void overrideDrifting(std::optional<bool> drifting) { driftOverride_ = drifting; }
    float engineRpm() const { return engineRpm_; }
    int gear() const { return gear_; }
    // The repair request: the deformed body gets its shape back.
    void repair();
    // Depth of the worst dent (0 when the body is as built).
    float damage() const { return damage_; }

    // Engine sound hook: called every frame with rpm / maxRpm (0..1) and throttle.
    std::function<void(float rpm01, float throttle)> onEngineSound;

    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    Rigidbody* body() const { return body_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    struct Impl;

protected:
    std::optional<bool> driftOverride_;
    float engineRpm_ = 0;
    int gear_ = 1;
    float damage_ = 0;
    bool drifting_ = false;
    std::vector<WheelCollider*> wheels_;
    Rigidbody* body_ = nullptr;
    Impl* impl_ = nullptr;
};

// The car's AI driver: steering, throttle and brake inputs written by AI code.
// While enabled it drives the car on the same object instead of the player.
class VehicleAIDriver : public Component {
public:
    float steerInput = 0;     // -1..1
    float throttleInput = 0;  // 0..1
    float brakeInput = 0;     // 0..1
    void update() override;
};

}  // namespace engine
