// Stand-in for the vehicle controller until the Bullet raycast-vehicle layer
// lands: settings, readings and controls exist; nothing drives.

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/wheel_collider.h"

namespace engine {
namespace {
// One value for the whole program, not one per car: a change through the setters below reaches
// every later reader.
HandlingPreset g_preset = HandlingPreset::SemiArcade;
MobileControlType g_control = MobileControlType::SteeringWheel;
VehicleControls g_mobile;
}  // namespace

namespace vehicle_settings {
HandlingPreset handlingPreset() { return g_preset; }
void setHandlingPreset(HandlingPreset p) { g_preset = p; }
MobileControlType controlType() { return g_control; }
void setControlType(MobileControlType t) { g_control = t; }
// The names stand in the order of the enum's numbers, which index the array. The returned pointers
// are to string literals, so they stay valid and must not be freed.
const char* presetName(HandlingPreset p) {
    static const char* kNames[] = {"Simulator", "Racing", "SemiArcade", "Drift", "Fun"};
    return kNames[static_cast<int>(p)];
}
const char* controlTypeName(MobileControlType t) {
    static const char* kNames[] = {"TouchScreen", "Gyro", "SteeringWheel", "Joystick"};
    return kNames[static_cast<int>(t)];
}
}  // namespace vehicle_settings

namespace mobile_input {
// Hands out a reference, so the writers of the on-screen controls and their reader share the same
// object. clear() assigns into that object, which keeps references taken earlier valid.
VehicleControls& current() { return g_mobile; }
void clear() { g_mobile = {}; }
}  // namespace mobile_input

// hasPose_ decides both outputs, so position and rotation come from the same source: the stored
// pose, or the wheel object's own until there is one.
void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = hasPose_ ? posePosition_ : transform().position();
    rotation = hasPose_ ? poseRotation_ : transform().rotation();
}

// Looks up the body and the wheels once. speed() and setSpeed() use this stored body and do not
// search again.
void CarController::awake() {
    body_ = gameObject().getComponent<Rigidbody>();
    wheels_ = gameObject().getComponentsInChildren<WheelCollider>(true);
}
// These callbacks are empty, so values placed in controls move nothing. In this class only
// setSpeed() changes the body's motion.
void CarController::onEnable() {}
void CarController::onDisable() {}
void CarController::fixedUpdate() {}
void CarController::update() {}
void CarController::onCollisionEnter(const Collision&) {}

// Signed speed in km/h along the car's nose: 10 m/s forward reads 36, the same in reverse reads
// -36, and a pure sideways slide reads 0.
float CarController::speed() const {
    if (!body_) return 0;
    return dot(body_->velocity(), transform().forward()) * 3.6f;
}

// Replaces just the forward part of the velocity, so sideways sliding and falling go on. At 10 m/s
// forward and 2 m/s sideways, setSpeed(72) gives 20 forward and still 2 sideways. This relies on
// forward() having length 1.
void CarController::setSpeed(float kmh) {
    if (!body_) return;
    Vec3 f = transform().forward();
    Vec3 v = body_->velocity();
    body_->setVelocity(v - f * dot(v, f) + f * (kmh / 3.6f));
}

// A set override wins even when it holds false; drifting_ counts only without one.
bool CarController::isDrifting() const { return driftOverride_ ? *driftOverride_ : drifting_; }
void CarController::repair() { damage_ = 0; }

// Runs each frame, so a value another script puts in these controls lasts until the next update.
// Clearing playerInput also keeps the car out of the vehicle camera's search for the player's car.
void VehicleAIDriver::update() {
    if (auto* car = gameObject().getComponent<CarController>()) {
        car->playerInput = false;
        car->controls.steer = steerInput;
        car->controls.throttle = throttleInput;
        car->controls.brake = brakeInput;
    }
}

// Wraps after the last view: 3 goes back to 0.
void VehicleCamera::nextView() { cameraMode = (cameraMode + 1) % kViewCount; }
void VehicleCamera::update() {}
void VehicleCamera::lateUpdate() {}

// Setup values only: the wheel's readings and stored pose are not reachable by name through this
// list.
PURSUIT_COMPONENT(WheelCollider) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.field("suspensionDamper", &WheelCollider::suspensionDamper);
    t.field("steered", &WheelCollider::steered);
    t.field("powered", &WheelCollider::powered);
    t.field("handbraked", &WheelCollider::handbraked);
    t.field("wheelModel", &WheelCollider::wheelModel);
}

PURSUIT_COMPONENT(CarController) {
    t.field("playerInput", &CarController::playerInput);
    t.method("repair", &CarController::repair);
}

PURSUIT_COMPONENT(VehicleAIDriver) {
    t.field("steerInput", &VehicleAIDriver::steerInput);
    t.field("throttleInput", &VehicleAIDriver::throttleInput);
    t.field("brakeInput", &VehicleAIDriver::brakeInput);
}

// nextView is registered as a method, so the view can also be switched by name.
PURSUIT_COMPONENT(VehicleCamera) {
    t.field("target", &VehicleCamera::target);
    t.field("cameraMode", &VehicleCamera::cameraMode);
    t.field("rotationDamping", &VehicleCamera::rotationDamping);
    t.field("heightDamping", &VehicleCamera::heightDamping);
    t.field("distance", &VehicleCamera::distance);
    t.field("height", &VehicleCamera::height);
    t.field("fieldOfView", &VehicleCamera::fieldOfView);
    t.method("nextView", &VehicleCamera::nextView);
}

}  // namespace engine
