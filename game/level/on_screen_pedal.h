#pragma once
// An on-screen control held down with a finger: a steering arrow, the gas,
// the brake or the handbrake. While held it adds its value to its channel of
// the on-screen controls; every held control of a channel adds up, so holding
// both arrows steers straight.

#include <set>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace game {

class OnScreenPedal : public engine::Component, public engine::PointerHandler {
public:
    enum class Channel { Steer = 0, Throttle = 1, Brake = 2, Handbrake = 3 };
    Channel channel = Channel::Throttle;
    float value = 1.0f;
    float pressedAlpha = 0.6f;  // the image fades to this share of its alpha while held

    bool held() const { return !pointers_.empty(); }

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onDisable() override;
    void onDestroy() override;

private:
    void changed(bool wasHeld);
    std::set<int> pointers_;
    float restAlpha_ = 1.0f;
};

}  // namespace game
