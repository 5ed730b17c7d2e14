// The vehicle camera: a chase view whose heading follows the car with rotation
// damping (0 holds it still, as a spinning jump wants), an in-car view, a hood
// view and a view from above.

#include "engine/vehicle/vehicle_camera.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/controls.h"
#include "engine/vehicle/car_controller.h"

namespace engine {
namespace {

float headingOf(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

void VehicleCamera::nextView() {
    cameraMode = ((cameraMode < 0 ? 0 : cameraMode) + 1) % kViewCount;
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
    switch (cameraMode) {
        case kChase: {
            float wanted = headingOf(ct);
            if (snap_) {
                yaw_ = wanted;
                height_ = carPos.y + height;
            } else {
                yaw_ = mathf::lerpAngle(yaw_, wanted, rotationDamping * dt);
                height_ = mathf::lerp(height_, carPos.y + height, heightDamping * dt);
            }
            Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::back();
            Vec3 pos = carPos + back * distance;
            pos.y = height_;
            cam.setPosition(pos);
            cam.lookAt(carPos + Vec3::up() * 1.0f);
            break;
        }
        case kInCar:
            cam.setPositionAndRotation(ct.transformPoint(inCarOffset), ct.rotation());
            break;
        case kHood:
            cam.setPositionAndRotation(ct.transformPoint(hoodOffset), ct.rotation());
            break;
        case kTop: {
            cam.setPosition(carPos + Vec3{0, 22, 0} - ct.forward() * 4.0f);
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
