#pragma once
// The on-screen joystick: the knob follows the finger inside the base, and its
// sideways offset is the steering. Let go, it springs back to the centre.

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace game {

class JoystickControl : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::RectTransform> knob;
    float radius = 110;  // canvas units the knob may travel

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onDisable() override;

private:
    void moveTo(engine::Vec2 screenPoint);
    void release();
    int pointer_ = -2;
};

}  // namespace game
