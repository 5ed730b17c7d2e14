#pragma once
// The on-screen steering wheel: turned by dragging a finger around it, up to
// `maxAngle` degrees either way; let go, it turns back to the centre. Its turn
// is the steering. The grip marker moves round the rim to show how the
// player's car steers, also when the keys or a pad steer it.

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class CarController;
}

namespace game {

class SteeringWheelControl : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::RectTransform> grip;
    float gripRadius = 130;   // canvas units from the centre
    float maxAngle = 180;     // degrees of turn for full lock
    float returnSpeed = 720;  // degrees per second back to the centre, once let go

    float angle() const { return angle_; }  // clockwise positive

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void update() override;
    void onDisable() override;

private:
    float pointerAngle(engine::Vec2 p) const;
    void apply();
    void showTurn();
    engine::Ref<engine::CarController> playerCar_;

    int pointer_ = -2;  // the finger turning it; -2 none
    float lastPointerAngle_ = 0;
    float angle_ = 0;
};

}  // namespace game
