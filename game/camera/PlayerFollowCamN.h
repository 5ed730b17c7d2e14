#pragma once
// The gameplay follow camera: a damped chase view that can look left, right
// and back, fixed views at marker points on the car, and first-person views
// the player can orbit and that snap back to straight ahead.

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Rigidbody;
}

namespace game {

enum class CameraMode2 { Chase = 0, Fixed = 1, FirstPerson = 2 };

class PlayerFollowCamN : public engine::Component {
public:
    CameraMode2 cameraMode = CameraMode2::Chase;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> target;

    float distance = 5;
    float height = 1.5f;
    float lookAtHeight = 0.5f;
    float heightDamping = 5;
    float rotationDamping = 2.5f;
    float distanceZoomSpeed = 5;
    float distanceMultiplier = 0.05f;
    bool distanceBasedOnVelocity = true;
    float currentDistance = 0;
    float wantedRotationAngle = 0;
    float wantedHeight = 0;
    float currentRotationAngle = 45;
    float currentHeight = 0;
    engine::Quat currentRotation;
    engine::Vec3 lookAtVector;
    engine::Vec3 wantedPosition;
    engine::Vec3 velocityDir;

    bool lookLeft = false, lookRight = false, lookBack = false;

    float xSpeed = 100, ySpeed = 100;
    float yMinLimit = -20, yMaxLimit = 30;
    float xMinLimit = -60, xMaxLimit = 60;
    float x = 0, y = 0;
    bool canOrbit = false;
    bool allowOrbit = true;
    bool autoSnapRotation = true;
    float orbitX = 0, orbitY = 0;
    float autoSnapTimer = 0;

    std::vector<engine::Ref<engine::Transform>> fixedCamPosition;
    int index = -1;

    engine::ObjectRef PlayerHelmet, PlayerDriver, RainCam;

    // Follows `targetP` from now on and adds the camera markers of its hierarchy.
    void setTarget(engine::Transform* targetP);
    void SwitchCameras();
    void CycleCameraPositions();
    static float ClampAngle(float angle, float min, float max);
    void GetFixedCameraPositions();
    void GetCameraInput();

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void chaseView();
    void fixedView();
    void firstPersonView();
    engine::Transform* marker() const;
};

}  // namespace game
