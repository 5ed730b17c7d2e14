/*
 * Alternates two glow objects by calling the shared flasher every physics step, with Counter
 * holding the phase.
 */
#include "game/animation/MenuButtonsGlow.h"

#include "engine/core/registry.h"
#include "game/animation/flasher.h"

namespace game {
namespace {

// Seconds for each colour, so a full cycle takes about 1 s.
constexpr float kHalfPeriod = 0.5f;

}  // namespace

void MenuButtonsGlow::fixedUpdate() { flasher::step(*this, Counter, Blue, Red, kHalfPeriod); }
// Only the phase changes here; the objects are handed to flasher::step.
void MenuButtonsGlow::CounterRed() { Counter = 1; }
void MenuButtonsGlow::CounterBlue() { Counter = 0; }

PURSUIT_COMPONENT(MenuButtonsGlow) {
    t.field("Blue", &MenuButtonsGlow::Blue);
    t.field("Red", &MenuButtonsGlow::Red);
    t.field("Counter", &MenuButtonsGlow::Counter);
    t.method("CounterRed", &MenuButtonsGlow::CounterRed);
    t.method("CounterBlue", &MenuButtonsGlow::CounterBlue);
}

}  // namespace game
