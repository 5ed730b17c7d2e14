// The vehicle camera: a chase view whose heading follows the car with rotation
// damping (0 holds it still, as a spinning jump wants), an in-car view, a hood
// view and a view from above.

#include "engine/vehicle/vehicle_camera.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/controls.h"
#include "engine/vehicle/camera_clearance.h"
#include "engine/vehicle/car_controller.h"

namespace engine {
namespace {

// The car's heading, degrees; false while its nose points up or down too
// steeply to say (on its tail, falling nose first).
bool headingOf(const Transform& t, float& out) {
    const Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 0.09f) return false;
    out = std::atan2(f.x, f.z) * kRad2Deg;
    return true;
}

// Tipped further than this (the car's up against the world's), the car's own
// views would turn over with it or end up under it.
constexpr float kUpright = 0.5f;
constexpr float kPivotHeight = 1.0f;  // the chase view looks at, and is kept clear toward, this point over the car

}  // namespace

void VehicleCamera::nextView() {
    // A negative counter is raised to 0 first, because % keeps the sign in C++ and could yield a
    // negative view.
    cameraMode = ((cameraMode < 0 ? 0 : cameraMode) + 1) % kViewCount;
    // Without this the chase view would swing over from the heading it had when it was last shown.
    snap_ = true;
}

void VehicleCamera::update() {
    // The player's camera key (C, a pad's Back), while the game runs.
    if (Time::timeScale() > 0 && controls::take(controls::Action::Camera)) nextView();
}

void VehicleCamera::lateUpdate() {
    CarController* car = target.get();
    if (!car) {
        car = findPlayerCar();
        target = car;
        snap_ = true;
    }
    if (!car) return;
    Transform& cam = transform();
    const Transform& ct = car->transform();
    Vec3 carPos = ct.position();
    float dt = Time::deltaTime();
    if (cameraMode < 0 || cameraMode >= kViewCount) cameraMode = kChase;
    // On its side or roof the chase view stands in for the views from the car:
    // it keeps to the world's up.
    int view = cameraMode;
    if ((view == kInCar || view == kHood) && ct.up().y < kUpright) view = kChase;
    if (view != shownView_) snap_ = true;
    shownView_ = view;
    const Vec3 pivot = carPos + Vec3::up() * kPivotHeight;
    float heading = yaw_;
    if (!headingOf(ct, heading) && snap_) heading = 0;
    switch (view) {
        case kChase: {
            if (snap_) {
                yaw_ = heading;
                height_ = carPos.y + height;
            } else {
                yaw_ = mathf::lerpAngle(yaw_, heading, rotationDamping * dt);
                height_ = mathf::lerp(height_, carPos.y + height, heightDamping * dt);
            }
            Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::back();
            Vec3 pos = carPos + back * distance;
            pos.y = height_;
            // Not into a wall behind the car (reversing beside one), not under the ground.
            cam.setPosition(camera_clearance::clear(pivot, pos));
            cam.lookAt(pivot);
            break;
        }
        case kInCar:
            cam.setPositionAndRotation(ct.transformPoint(inCarOffset), ct.rotation());
            break;
        case kHood:
            cam.setPositionAndRotation(ct.transformPoint(hoodOffset), ct.rotation());
            break;
        case kTop: {
            yaw_ = heading;
            const Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::back();
            cam.setPosition(camera_clearance::clear(pivot, carPos + Vec3{0, 22, 0} + back * 4.0f));
            cam.lookAt(carPos);
            break;
        }
    }
    snap_ = false;
}

PURSUIT_COMPONENT(VehicleCamera) {
    t.field("target", &VehicleCamera::target);
    t.field("cameraMode", &VehicleCamera::cameraMode);
    t.field("rotationDamping", &VehicleCamera::rotationDamping);
    t.field("heightDamping", &VehicleCamera::heightDamping);
    t.field("distance", &VehicleCamera::distance);
    t.field("height", &VehicleCamera::height);
    t.field("fieldOfView", &VehicleCamera::fieldOfView);
    t.field("inCarOffset", &VehicleCamera::inCarOffset);
    t.field("hoodOffset", &VehicleCamera::hoodOffset);
    t.method("nextView", &VehicleCamera::nextView);
}

}  // namespace engine
