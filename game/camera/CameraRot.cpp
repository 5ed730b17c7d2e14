/*
 * Turns vertical mouse movement into the height of the menu follow camera while clicked is set.
 * Click1 and click2 open and close that gate, and update does nothing outside it.
 */
#include "game/camera/CameraRot.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/menu/SmoothFollowMenu.h"

namespace game {
namespace {

constexpr float kLowestHeight = 0;
constexpr float kHighestHeight = 2;

}  // namespace

// Replaces any values these fields were given before start runs.
void CameraRot::start() {
    xSpeed = 65;
    yspeed = 10;
    yAxis = 1;
}

void CameraRot::update() {
    if (!clicked) return;
    xAxis = 0;
    yAxis += engine::Input::getAxis("Mouse Y") * yspeed * engine::Time::deltaTime();
    if (engine::Transform* pivot = CarCamObj.get()) pivot->setRotation(engine::Quat::euler(0, xAxis, 0));
    // Clamping the stored value means a drag past a limit does not build up, so reversing the drag
    // moves the camera at once.
    yAxis = engine::mathf::clamp(yAxis, kLowestHeight, kHighestHeight);
    if (SmoothFollowMenu* orbit = SmoothFollowCamera.get()) orbit->height = yAxis;
}

void CameraRot::Click1() { clicked = true; }
void CameraRot::click2() { clicked = false; }

PURSUIT_COMPONENT(CameraRot) {
    t.field("clicked", &CameraRot::clicked);
    t.field("xAxis", &CameraRot::xAxis);
    t.field("yAxis", &CameraRot::yAxis);
    t.field("SmoothFollowCamera", &CameraRot::SmoothFollowCamera);
    t.field("CarCamObj", &CameraRot::CarCamObj);
    t.field("xSpeed", &CameraRot::xSpeed);
    t.field("yspeed", &CameraRot::yspeed);
    t.method("Click1", &CameraRot::Click1);
    t.method("click2", &CameraRot::click2);
}

}  // namespace game
