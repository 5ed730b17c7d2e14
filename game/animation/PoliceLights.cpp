/*
 * Flashes two lights in turn through the shared flasher, stepped at the physics rate, with Counter
 * as the phase.
 */
#include "game/animation/PoliceLights.h"

#include "engine/core/registry.h"
#include "game/animation/flasher.h"

namespace game {
namespace {

// Seconds for each colour, so a full cycle takes about 0.4 s.
constexpr float kHalfPeriod = 0.2f;

}  // namespace

void PoliceLights::fixedUpdate() { flasher::step(*this, Counter, LightBlue, RedBlue, kHalfPeriod); }
// Sets the phase only; the lights themselves go to flasher::step.
void PoliceLights::CounterRed() { Counter = 1; }
void PoliceLights::CounterBlue() { Counter = 0; }

PURSUIT_COMPONENT(PoliceLights) {
    t.field("LightBlue", &PoliceLights::LightBlue);
    t.field("RedBlue", &PoliceLights::RedBlue);
    t.field("Counter", &PoliceLights::Counter);
    t.method("CounterRed", &PoliceLights::CounterRed);
    t.method("CounterBlue", &PoliceLights::CounterBlue);
}

}  // namespace game
