/*
 * Moves a camera that follows a target car, easing behind it or sitting on markers fixed to it.
 * Setting a target collects its markers into a list, and index points into that list, with -1
 * standing for the chase view. Each update turns the player's input into look and orbit values and
 * may step to the next view; lateUpdate then places the camera by cameraMode. The chase view also
 * feeds back into input: the car-relative velocity it stores decides on a later update whether
 * reversing turns the view round.
 */
#include "game/camera/PlayerFollowCamN.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/vehicle/camera_clearance.h"
#include "game/camera/ChildCameraPosition2N.h"
#include "game/camera/input_settings.h"
#include "game/camera/replay_service.h"
#include "game/level/level_helpers.h"

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;
namespace mathf = engine::mathf;

// Reversing faster than this (units per second) turns the chase view round.
constexpr float kReverseLookBackSpeed = -2.0f;
// Seconds without orbit input before the first-person view starts to swing back to the marker's
// own direction.
constexpr float kSnapBackDelay = 1.0f;
// Share of the remaining angle closed per second: with a frame of 0.02 s, 5% of it goes, so 40
// degrees becomes 38.
constexpr float kSnapBackRate = 2.5f;
constexpr float kFirstPersonNearClip = 0.01f;
constexpr float kNormalNearClip = 0.3f;
// The marker whose view shows the helmet and the rain overlay.
constexpr int kHelmetViewIndex = 2;

// Scenes whose first-person view has rain on the lens.
bool rainScene(int buildIndex) { return buildIndex == 1 || buildIndex == 8 || buildIndex == 17; }

}  // namespace

// The guard skips a target that was already handed over before start ran, because a second
// setTarget would add its markers to the list again.
void PlayerFollowCamN::start() {
    index = -1;
    if (auto* camera = gameObject().getComponent<engine::Camera>()) camera->depth = -1;
    // A target set in the scene is handed over as setTarget would.
    if (engine::Transform* t = target.get(); t && !rigid && fixedCamPosition.empty()) setTarget(t);
}

// A null target also drops the rigidbody, and lateUpdate then leaves the camera where it stands.
void PlayerFollowCamN::setTarget(engine::Transform* targetP) {
    target = targetP;
    rigid = targetP ? targetP->gameObject().getComponent<engine::Rigidbody>() : nullptr;
    GetFixedCameraPositions();
}

// The order in which the search returns the markers is the order in which SwitchCameras steps
// through them.
void PlayerFollowCamN::GetFixedCameraPositions() {
    engine::Transform* t = target.get();
    if (!t) return;
    for (ChildCameraPosition2N* m : t->gameObject().getComponentsInChildren<ChildCameraPosition2N>())
        fixedCamPosition.push_back(&m->transform());
}

void PlayerFollowCamN::update() {
    if (target) GetCameraInput();
}

// When no settings or controls are available, the look and orbit values of the last successful
// read stay in force.
void PlayerFollowCamN::GetCameraInput() {
    const InputSettings* settings = InputSettings::current();
    if (!settings) return;
    const std::optional<CameraControls> controls = settings->read();
    if (!controls) return;
    if (controls->switchCamera) SwitchCameras();
    lookLeft = controls->lookLeft;
    lookRight = controls->lookRight;
    // Holding both side looks counts as looking back. The z of velocityDir is the car's forward
    // speed as chaseView last stored it, so a car sliding sideways does not trigger this.
    lookBack =
        (controls->lookLeft && controls->lookRight) || controls->lookBack || velocityDir.z <= kReverseLookBackSpeed;
    orbitX = controls->orbitX;
    orbitY = controls->orbitY;
}

void PlayerFollowCamN::lateUpdate() {
    if (!target) return;
    switch (cameraMode) {
        case CameraMode2::Chase:
            chaseView();
            break;
        case CameraMode2::Fixed:
            fixedView();
            break;
        case CameraMode2::FirstPerson:
            firstPersonView();
            break;
    }
}

// Height, yaw and distance are eased separately, then combined into a point behind the car.
void PlayerFollowCamN::chaseView() {
    const engine::Transform& car = *target;
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();
    const float carYaw = car.eulerAngles().y;

    wantedHeight = car.position().y + height;
    // Height and yaw start from where the camera really is, so after a marker view or a shift by
    // the wall clearance the easing carries on from there without a jump.
    currentHeight = self.position().y;
    currentRotationAngle = self.eulerAngles().y;
    // While a look flag is set, the wanted yaw keeps what the look lines further down gave it in
    // the previous frame.
    if (!lookLeft && !lookRight && !lookBack) wantedRotationAngle = carYaw;
    // lerpAngle takes the short way round: from 350 to 10 degrees it turns 20 through north, not
    // 340 back.
    currentRotationAngle = mathf::lerpAngle(currentRotationAngle, wantedRotationAngle, dt * rotationDamping);
    currentHeight = mathf::lerp(currentHeight, wantedHeight, heightDamping * dt);

    const engine::Rigidbody* body = rigid.get();
    const Vec3 velocity = body ? body->velocity() : Vec3{};
    float wantedDistance = distance;
    // For example, a speed of 20 with a multiplier of 0.1 puts the camera 2 units further back.
    // Without a rigidbody the velocity is zero and the distance stays plain.
    if (distanceBasedOnVelocity) wantedDistance += velocity.magnitude() * distanceMultiplier;
    currentDistance = mathf::lerp(currentDistance, wantedDistance, distanceZoomSpeed * dt);

    currentRotation = Quat::euler(0, currentRotationAngle, 0);
    velocityDir = car.inverseTransformDirection(velocity);

    // These turn the view from the next frame on; a later request wins.
    if (lookLeft) wantedRotationAngle = carYaw - 90;
    if (lookRight) wantedRotationAngle = carYaw + 90;
    // Comes last so that it overrides both side looks: with the car at yaw 30 and both held, the
    // result is 210.
    if (lookBack) wantedRotationAngle = carYaw + 180;

    const Vec3 carPosition = car.position();
    // Only x and z come from the car; y is the eased height, so bumps reach the camera softened.
    // At yaw 0 and distance 6, a car at x 10, z 20 puts it at x 10, z 14.
    wantedPosition =
        Vec3{carPosition.x, currentHeight, carPosition.z} - currentRotation * Vec3::forward() * currentDistance;
    lookAtVector = Vec3{0, lookAtHeight, 0};
    // Short of the walls between the car and the wanted place, above the ground.
    self.setPosition(engine::camera_clearance::clear(carPosition + lookAtVector, wantedPosition));
    // Aimed after the move, since the direction depends on the final, cleared position.
    self.lookAt(carPosition + lookAtVector);
}

// Null in the chase view and for an index outside the list; the marker views then leave the camera
// untouched.
engine::Transform* PlayerFollowCamN::marker() const {
    if (index < 0 || index >= static_cast<int>(fixedCamPosition.size())) return nullptr;
    return fixedCamPosition[static_cast<size_t>(index)].get();
}

void PlayerFollowCamN::fixedView() {
    if (const engine::Transform* m = marker()) transform().setPositionAndRotation(m->position(), m->rotation());
}

// x is the yaw and y the pitch, both in degrees relative to the marker, so the view turns with the
// car.
void PlayerFollowCamN::firstPersonView() {
    const float dt = engine::Time::deltaTime();
    if (allowOrbit) {
        x += orbitX * xSpeed * dt;
        y -= orbitY * ySpeed * dt;
    }
    // Orbit input restarts the wait even when allowOrbit is off.
    if (orbitX != 0 || orbitY != 0) {
        autoSnapTimer = 0;
    } else {
        autoSnapTimer += dt;
        if (autoSnapTimer >= kSnapBackDelay && autoSnapRotation) {
            x = mathf::lerp(x, 0, dt * kSnapBackRate);
            y = mathf::lerp(y, 0, dt * kSnapBackRate);
        }
    }
    // The stored angles themselves are clamped, so pushing on at a limit builds up no excess to
    // undo when the player turns back.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    x = ClampAngle(x, xMinLimit, xMaxLimit);
    if (const engine::Transform* m = marker())
        transform().setPositionAndRotation(m->position(), m->rotation() * Quat::euler(y, x, 0));
}

// Wraps by one turn at most: with limits of -60 and 60, 370 becomes 10, while 800 becomes 440 and
// ends at 60.
float PlayerFollowCamN::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return mathf::clamp(angle, min, max);
}

// With three markers, repeated calls take index from -1 through 0, 1 and 2 and back to -1.
void PlayerFollowCamN::SwitchCameras() {
    ++index;
    CycleCameraPositions();
    // Tested after CycleCameraPositions, which may have reset index to -1. It goes by place in the
    // list, not by the marker's mode.
    const bool helmetView = index == kHelmetViewIndex;
    setActive(PlayerHelmet, helmetView);
    setActive(PlayerDriver, !helmetView);
    setActive(RainCam, helmetView && rainScene(engine::SceneManager::activeBuildIndex()));
    if (auto* camera = gameObject().getComponent<engine::Camera>())
        camera->nearClipPlane = helmetView ? kFirstPersonNearClip : kNormalNearClip;
}

void PlayerFollowCamN::CycleCameraPositions() {
    const int count = static_cast<int>(fixedCamPosition.size());
    // Past the last marker the round ends in the chase view. A car without markers gets here at
    // once, as index 0 already equals the count.
    if (index >= count) {
        cameraMode = CameraMode2::Chase;
        if (const engine::Transform* t = target.get()) currentRotationAngle = t->eulerAngles().y;
        index = -1;
        if (ReplayService* replay = ReplayService::find(); replay && replay->isPlaying()) replay->showCinematicCamera();
        return;
    }
    if (count == 0 || index < 0) return;
    // A marker that is gone or lacks the component falls back to the fixed mode.
    const engine::Transform* m = fixedCamPosition[static_cast<size_t>(index)].get();
    const auto* point = m ? m->gameObject().getComponent<ChildCameraPosition2N>() : nullptr;
    cameraMode =
        point && point->mode == ChildCameraPosition2N::kFirstPerson ? CameraMode2::FirstPerson : CameraMode2::Fixed;
}

// The strings are separate from the member identifiers, so renaming a member in the class does not
// change the name it is registered under.
PURSUIT_COMPONENT(PlayerFollowCamN) {
    t.field("cameraMode", &PlayerFollowCamN::cameraMode);
    t.field("rigid", &PlayerFollowCamN::rigid);
    t.field("target", &PlayerFollowCamN::target);
    t.field("distance", &PlayerFollowCamN::distance);
    t.field("height", &PlayerFollowCamN::height);
    t.field("lookAtHeight", &PlayerFollowCamN::lookAtHeight);
    t.field("heightDamping", &PlayerFollowCamN::heightDamping);
    t.field("rotationDamping", &PlayerFollowCamN::rotationDamping);
    t.field("distanceZoomSpeed", &PlayerFollowCamN::distanceZoomSpeed);
    t.field("distanceMultiplier", &PlayerFollowCamN::distanceMultiplier);
    t.field("distanceBasedOnVelocity", &PlayerFollowCamN::distanceBasedOnVelocity);
    t.field("currentDistance", &PlayerFollowCamN::currentDistance);
    t.field("wantedRotationAngle", &PlayerFollowCamN::wantedRotationAngle);
    t.field("wantedHeight", &PlayerFollowCamN::wantedHeight);
    t.field("currentRotationAngle", &PlayerFollowCamN::currentRotationAngle);
    t.field("currentHeight", &PlayerFollowCamN::currentHeight);
    t.field("currentRotation", &PlayerFollowCamN::currentRotation);
    t.field("lookAtVector", &PlayerFollowCamN::lookAtVector);
    t.field("wantedPosition", &PlayerFollowCamN::wantedPosition);
    t.field("velocityDir", &PlayerFollowCamN::velocityDir);
    t.field("lookLeft", &PlayerFollowCamN::lookLeft);
    t.field("lookRight", &PlayerFollowCamN::lookRight);
    t.field("lookBack", &PlayerFollowCamN::lookBack);
    t.field("xSpeed", &PlayerFollowCamN::xSpeed);
    t.field("ySpeed", &PlayerFollowCamN::ySpeed);
    t.field("yMinLimit", &PlayerFollowCamN::yMinLimit);
    t.field("yMaxLimit", &PlayerFollowCamN::yMaxLimit);
    t.field("xMinLimit", &PlayerFollowCamN::xMinLimit);
    t.field("xMaxLimit", &PlayerFollowCamN::xMaxLimit);
    t.field("x", &PlayerFollowCamN::x);
    t.field("y", &PlayerFollowCamN::y);
    t.field("canOrbit", &PlayerFollowCamN::canOrbit);
    t.field("allowOrbit", &PlayerFollowCamN::allowOrbit);
    t.field("autoSnapRotation", &PlayerFollowCamN::autoSnapRotation);
    t.field("orbitX", &PlayerFollowCamN::orbitX);
    t.field("orbitY", &PlayerFollowCamN::orbitY);
    t.field("autoSnapTimer", &PlayerFollowCamN::autoSnapTimer);
    t.field("fixedCamPosition", &PlayerFollowCamN::fixedCamPosition);
    t.field("index", &PlayerFollowCamN::index);
    t.field("PlayerHelmet", &PlayerFollowCamN::PlayerHelmet);
    t.field("PlayerDriver", &PlayerFollowCamN::PlayerDriver);
    t.field("RainCam", &PlayerFollowCamN::RainCam);
    t.method("SwitchCameras", &PlayerFollowCamN::SwitchCameras);
    t.method("CycleCameraPositions", &PlayerFollowCamN::CycleCameraPositions);
    t.method("GetFixedCameraPositions", &PlayerFollowCamN::GetFixedCameraPositions);
    t.method("GetCameraInput", &PlayerFollowCamN::GetCameraInput);
}

}  // namespace game
