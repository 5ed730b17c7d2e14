/*
 * Tracks the fingers on each pedal and sums the values of the held pedals into the shared mobile
 * controls. Press, release and disabling all go through changed(), which updates the common list
 * of held pedals and then has refresh() recompute that pedal's channel.
 */
#include "game/level/on_screen_pedal.h"

#include <algorithm>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_controls.h"

namespace game {
namespace {

// Holds raw pointers that it does not own, so a pedal must take itself out before it goes away.
std::vector<OnScreenPedal*>& heldPedals() {
    static std::vector<OnScreenPedal*> list;
    return list;
}

float& channelValue(OnScreenPedal::Channel c) {
    engine::VehicleControls& controls = engine::mobile_input::current();
    switch (c) {
        case OnScreenPedal::Channel::Steer:
            return controls.steer;
        case OnScreenPedal::Channel::Brake:
            return controls.brake;
        case OnScreenPedal::Channel::Handbrake:
            return controls.handbrake;
        case OnScreenPedal::Channel::Throttle:
            break;
    }
    return controls.throttle;
}

// Recomputes the channel from scratch, so with nothing held it returns to 0. Arrows of -1 and 1
// give 0, and two throttle pedals of 1 give 2, clamped to 1.
void refresh(OnScreenPedal::Channel c) {
    float sum = 0;
    for (const OnScreenPedal* p : heldPedals())
        if (p->channel == c) sum += p->value;
    const float lo = c == OnScreenPedal::Channel::Steer ? -1.0f : 0.0f;
    channelValue(c) = std::clamp(sum, lo, 1.0f);
}

}  // namespace

void OnScreenPedal::onPointerDown(const engine::PointerEvent& e) {
    const bool was = held();
    pointers_.insert(e.pointerId);
    changed(was);
}

void OnScreenPedal::onPointerUp(const engine::PointerEvent& e) {
    const bool was = held();
    pointers_.erase(e.pointerId);
    changed(was);
}

// A control hidden under a finger (a pause, a scheme change) lets go.
void OnScreenPedal::onDisable() {
    const bool was = held();
    pointers_.clear();
    changed(was);
}

void OnScreenPedal::onDestroy() { std::erase(heldPedals(), this); }

void OnScreenPedal::changed(bool wasHeld) {
    // Only the first finger down and the last one up count. A second finger would otherwise list
    // the pedal twice and store the faded alpha as the resting one: 1.0 fades to 0.6, then 0.36.
    if (wasHeld == held()) return;
    auto* image = gameObject().getComponent<engine::Image>();
    if (held()) {
        heldPedals().push_back(this);
        if (image) {
            restAlpha_ = image->color.a;
            image->color.a = restAlpha_ * pressedAlpha;
        }
    } else {
        std::erase(heldPedals(), this);
        if (image) image->color.a = restAlpha_;
    }
    // Must follow the list change, because the sum is taken from the list.
    refresh(channel);
}

PURSUIT_COMPONENT(OnScreenPedal) {
    t.field("channel", &OnScreenPedal::channel);
    t.field("value", &OnScreenPedal::value);
    t.field("pressedAlpha", &OnScreenPedal::pressedAlpha);
}

}  // namespace game
