#pragma once
// The vehicle controller's own camera: a damped chase view, an in-car view and
// further views, switched with a key or a pad button.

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

    void nextView();
    void lateUpdate() override;
    void update() override;
};

}  // namespace engine
