#pragma once
// The vehicle physics controller of one car: engine, gears, brakes, steering,
// grip by handling preset, body deformation and repair. Its controls come from
// the player (keys, pads, on-screen controls of the current scheme) or from an
// AI driver on the same object.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/mesh.h"

#include "engine/core/object.h"
#include "engine/vehicle/player_input.h"
#include "engine/vehicle/vehicle_controls.h"

namespace engine {

class Rigidbody;
class WheelCollider;

// Tuning of one car, plain data (cars differ by these numbers only).
struct CarTuning {
    float mass = 1350;            // kg
    float maxEngineTorque = 420;  // N·m at the peak of the curve
    float minRpm = 900, maxRpm = 7200;
    float peakTorqueRpm = 4500;
    std::vector<float> gearRatios{3.4f, 2.1f, 1.5f, 1.15f, 0.92f, 0.76f};
    float finalDrive = 3.6f;
    float reverseRatio = 3.2f;
    float topSpeedKmh = 220;
    float brakeTorque = 3200;  // per wheel
    float handbrakeTorque = 5000;
    float maxSteerAngle = 38;       // degrees at standstill
    float highSpeedSteerAngle = 9;  // degrees at top speed
    float steerSpeed = 4;           // how fast the wheel turns (1/s)
    float downforce = 2.5f;         // N per (m/s)^2 of forward speed
    float airDrag = 0.42f;          // N per (m/s)^2 against the motion (a sleek coupe less, a pickup more)
    float antiRoll = 7000;          // N per unit of compression difference across an axle
    float gripFront = 1.0f, gripRear = 1.0f;
    // Offset of the centre of mass from the centre of the car's colliders.
    Vec3 centerOfMass{0, -0.35f, 0.05f};
    float boostTorque = 1.6f;  // torque factor while boosting
    float dentRadius = 0.7f;   // metres around an impact that give way
    float maxDent = 0.25f;     // deepest a dent gets (metres)

    bool operator==(const CarTuning&) const = default;
};

// Where to find the mesh that draws an object, so that a car can dent it: by
// default the mesh of the object's MeshRenderer. Tools that draw otherwise
// may point elsewhere; an empty finder returns to the default.
using MeshSlotFinder = std::function<AssetRef<Mesh>*(GameObject&)>;
namespace vehicle {
void setMeshSlotFinder(MeshSlotFinder finder);
// Sees the player's controls at each physics step, after they are read and
// before the car uses them, and may put others in their place: a recording of
// the run keeps them, a replay gives back the recorded ones. Empty: none.
using PlayerControlsFilter = std::function<void(VehicleControls&)>;
void setPlayerControlsFilter(PlayerControlsFilter filter);
const PlayerControlsFilter& playerControlsFilter();
}  // namespace vehicle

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
    // Degrees the steered wheels turn at full steering at this forward speed
    // (m/s): the lock narrows as the car goes faster.
    float steerLock(float forwardSpeed) const;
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
    // Objects whose drawn meshes dent on hard impacts. Each car dents its own
    // copies; repair() puts the original vertices back.
    std::vector<ObjectRef> deformableParts;
    // Pushes the body in around a point (world space) as an impact of this depth would.
    void dent(Vec3 worldPoint, Vec3 worldDirection, float depth);
    // The controls the car used in its last physics step.
    const VehicleControls& appliedControls() const { return applied_; }

    // Engine sound hook: called every frame with rpm / maxRpm (0..1) and throttle.
    std::function<void(float rpm01, float throttle)> onEngineSound;

    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    Rigidbody* body() const { return body_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

protected:
    void findParts();
    void applyPreset();
    void simulate(float dt, const VehicleControls& c);
    void updateEngine(float dt, const VehicleControls& c, float forwardSpeed, float& wheelTorque);
    void updateDrifting(float dt, float forwardKmh);
    void prepareDents();

    std::optional<bool> driftOverride_;
    float engineRpm_ = 0;
    int gear_ = 1;
    float damage_ = 0;
    bool drifting_ = false;
    std::vector<WheelCollider*> wheels_;
    Rigidbody* body_ = nullptr;

    PlayerInput playerInput_;
    VehicleControls playerControls_;
    VehicleControls applied_;
    float steerAngle_ = 0;
    float shiftTimer_ = 0;
    float driftTimer_ = 0;
    float rearSlip_ = 0;  // mean slip angle of the grounded rear wheels (degrees)
    int appliedPreset_ = -1;
    bool usingAi_ = false;
    struct DentedMesh {
        ObjectRef part;
        AssetRef<Mesh> original;
        AssetRef<Mesh> own;
    };
    std::vector<DentedMesh> dented_;
};

// The car the player drives (its controller reads the player's input), or null.
CarController* findPlayerCar();

// The car's AI driver: steering, throttle and brake inputs written by AI code.
// While enabled it drives the car on the same object instead of the player.
class VehicleAIDriver : public Component {
public:
    float steerInput = 0;      // -1..1
    float throttleInput = 0;   // 0..1
    float brakeInput = 0;      // 0..1
    float handbrakeInput = 0;  // 0..1
    VehicleControls controls() const;
    void update() override;
};

}  // namespace engine
