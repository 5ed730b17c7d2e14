#include "game/animation/AnimationCarsAccident.h"

#include "engine/core/registry.h"

namespace game {

// Placeholder bodies: the staged movers are being written.
void AnimationCarsAccident::start() {}
void AnimationCarsAccident::update() {}
void AnimationCarsAccident::Stop() { counter = 2; }
void AnimationCarsAccident::cRASHStop() { CrashCounter = 2; }

PURSUIT_COMPONENT(AnimationCarsAccident) {
    t.field("Target1", &AnimationCarsAccident::Target1);
    t.field("speed", &AnimationCarsAccident::speed);
    t.field("counter", &AnimationCarsAccident::counter);
    t.field("_me", &AnimationCarsAccident::_me);
    t.field("CrashCounter", &AnimationCarsAccident::CrashCounter);
    t.method("Stop", &AnimationCarsAccident::Stop);
    t.method("cRASHStop", &AnimationCarsAccident::cRASHStop);
}

}  // namespace game
