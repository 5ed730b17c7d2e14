/*
 * Takes a car through spline ramps and spin pads. Triggers choose the manoeuvre: an entry trigger
 * hands its spline to the follower, an exit trigger takes it away and launches the car, and a
 * SideFlip trigger sets InAirShortBool, which makes fixedUpdate spin the car.
 * DelayInAirShortBoolFalses then swaps the spin for a turn back to newRotation, and DelayResetCar
 * ends that turn. The flags carry the state between triggers, physics steps and delayed calls.
 */
#include "game/vehicle/SplineRampInfinity.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline.h"
#include "engine/vehicle/vehicle_camera.h"

namespace game {
namespace {
constexpr float kLaunch = 20.0f;        // forward velocity change off a ramp or pad
constexpr float kLandingPush = 25.0f;   // forward velocity change once upright again
constexpr float kSpinDegrees = 400.0f;  // per second, about the car's own up axis
constexpr float kSpinTime = 2.5f;
constexpr float kUprightTime = 1.0f;
constexpr float kTurnRate = 40.0f;  // interpolation factor per second toward the target
constexpr float kLandingDrag = 0.05f;
// The chase camera swings with the car normally; it holds still during a flip.
constexpr float kCameraDamping = 3.0f;
}  // namespace

void SplineRampInfinity::onEnable() {
    splineFollower = gameObject().getComponent<engine::SplineFollower>();
    vehicleCamera = engine::findObjectOfType<engine::VehicleCamera>();
    Player = gameObject().getComponent<engine::Rigidbody>();
    PlayerObj = &gameObject();
    if (engine::SplineFollower* f = splineFollower.get()) f->position = 0;
}

void SplineRampInfinity::onDisable() { cancelInvoke("DelayResetCar"); }

void SplineRampInfinity::onTriggerEnter(engine::GameObject& other) {
    engine::Transform& t = transform();
    engine::Rigidbody* body = Player.get();
    engine::SplineFollower* follower = splineFollower.get();
    const float dt = engine::Time::deltaTime();

    if (other.compareTag("SplineRampIn")) {
        // Keeps contacts from twisting the car while it is on the ramp; the exit trigger lifts the
        // freeze.
        if (body) body->setConstraints(engine::kFreezeRotation);
        rampSpline = other.getComponent<engine::Spline>();
        if (follower) follower->setSpline(rampSpline.get());
    }
    if (other.compareTag("SplineRampOut")) {
        if (body) body->addForce(t.forward() * kLaunch, engine::ForceMode::VelocityChange);
        // The target is level with the present heading. Only one blend step is taken here, 0.8 of
        // the way for a delta of 0.02 s.
        newRotation = engine::Quat::euler(0, t.eulerAngles().y, 0);
        t.setRotation(engine::slerp(t.rotation(), newRotation, kTurnRate * dt));
        if (body) body->setConstraints(engine::kConstraintsNone);
        if (follower) {
            follower->position = 0;
            follower->setSpline(nullptr);
        }
    }
    if (other.compareTag("SideFlip")) {
        // Spent on the first righting step in fixedUpdate, so the landing push comes once per
        // flip.
        Pushbool = true;
        const engine::Vec3 e = t.eulerAngles();
        // Keeps the heading and roll from take-off and levels the pitch. The spin turns the car
        // about 400 * 2.5 = 1000 degrees, so it needs this stored rotation to come back to.
        newRotation = engine::Quat::euler(0, e.y, e.z);
        if (body) body->addForce(t.forward() * kLaunch, engine::ForceMode::VelocityChange);
        if (engine::VehicleCamera* cam = vehicleCamera.get()) cam->rotationDamping = 0;
        if (body) body->setConstraints(engine::kFreezeRotation);
        InAirShortBool = true;
    }
}

void SplineRampInfinity::fixedUpdate() {
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime();
    if (InAirShortBool) {
        t.rotate(engine::Vec3::up(), kSpinDegrees * dt);
        // One call per step of the spin; the first to arrive ends it and the
        // rest keep the car turning upright a little longer.
        invoke("DelayInAirShortBoolFalses", kSpinTime);
    }
    if (resetCarBool) {
        // Each step covers 40 * dt of the angle still left: at 0.02 s that is 0.8, so 90 degrees
        // shrinks to 18 and then to 3.6.
        t.setRotation(engine::slerp(t.rotation(), newRotation, kTurnRate * dt));
        if (Pushbool) {
            if (engine::Rigidbody* body = Player.get())
                body->addForce(t.forward() * kLandingPush, engine::ForceMode::VelocityChange);
            Pushbool = false;
        }
    }
}

// Gives the camera its swing back, unlocks the body's rotation and hands fixedUpdate over from
// spinning to righting.
void SplineRampInfinity::DelayInAirShortBoolFalses() {
    if (engine::VehicleCamera* cam = vehicleCamera.get()) cam->rotationDamping = kCameraDamping;
    if (engine::Rigidbody* body = Player.get()) {
        body->setDrag(kLandingDrag);
        body->setConstraints(engine::kConstraintsNone);
    }
    resetCarBool = true;
    invoke("DelayResetCar", kUprightTime);
    InAirShortBool = false;
}

void SplineRampInfinity::DelayResetCar() { resetCarBool = false; }

PURSUIT_COMPONENT(SplineRampInfinity) {
    t.field("splineFollower", &SplineRampInfinity::splineFollower);
    t.field("rampSpline", &SplineRampInfinity::rampSpline);
    t.field("vehicleCamera", &SplineRampInfinity::vehicleCamera);
    t.field("Player", &SplineRampInfinity::Player);
    t.field("PlayerObj", &SplineRampInfinity::PlayerObj);
    t.field("InAirShortBool", &SplineRampInfinity::InAirShortBool);
    t.field("newRotation", &SplineRampInfinity::newRotation);
    t.field("resetCarBool", &SplineRampInfinity::resetCarBool);
    t.field("Pushbool", &SplineRampInfinity::Pushbool);
    t.method("DelayInAirShortBoolFalses", &SplineRampInfinity::DelayInAirShortBoolFalses);
    t.method("DelayResetCar", &SplineRampInfinity::DelayResetCar);
}

}  // namespace game
