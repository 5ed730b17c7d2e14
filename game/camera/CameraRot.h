#pragma once
// Lets the player raise and lower the garage's car-view camera by dragging.

#include "engine/core/object.h"

namespace game {

class SmoothFollowMenu;

class CameraRot : public engine::Component {
public:
    bool clicked = false;
    float xAxis = 0, yAxis = 0;
    engine::Ref<SmoothFollowMenu> SmoothFollowCamera;
    engine::Ref<engine::Transform> CarCamObj;
    float xSpeed = 0, yspeed = 0;

    void start() override;
    void update() override;
    void Click1();
    void click2();
};

}  // namespace game
