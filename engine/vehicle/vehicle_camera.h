#pragma once
// The vehicle controller's own camera: a damped chase view, an in-car view and
// further views, switched with a key or a pad button. It moves the object it
// sits on (the scene's camera). Without a target it follows the player's car.
// The chase and top views keep out of walls and above the ground
// (camera_clearance.h); with the car on its side or roof the chase view stands
// in for the views from inside it.

#include "engine/core/object.h"

namespace engine {

class CarController;

class VehicleCamera : public Component {
public:
    enum View { kChase = 0, kInCar = 1, kHood = 2, kTop = 3, kViewCount = 4 };

    Ref<CarController> target;
    int cameraMode = kChase;  // the view counter; 1 is the in-car view
    float rotationDamping = 3.0f;
    float heightDamping = 5.0f;
    float distance = 6.5f;
    float height = 2.2f;
    float fieldOfView = 60.0f;
    Vec3 inCarOffset{-0.35f, 1.05f, 0.05f};  // driver's eyes, in the car's space
    Vec3 hoodOffset{0, 1.25f, 1.1f};

    // Next view (the player's camera control: key C, a pad's Back, unless rebound).
    void nextView();
    void lateUpdate() override;
    void update() override;

private:
    float yaw_ = 0, height_ = 0;
    bool snap_ = true;
    int shownView_ = kChase;  // the view drawn: the chase view stands in while the car lies tipped
};

}  // namespace engine
