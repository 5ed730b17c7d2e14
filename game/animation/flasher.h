#pragma once
// The two-state light flash of police lights, glowing buttons and the
// cutscenes' recording label, run on every physics step.

#include "engine/core/object.h"

namespace game::flasher {

struct Phases {
    const char* toSecond;  // the delayed call that sets the counter to 1
    const char* toFirst;   // the delayed call that sets it back to 0
};
inline constexpr Phases kRedBlue{"CounterRed", "CounterBlue"};

// Counter 0 shows `first` and hides `second`, then schedules phases.toSecond
// after halfPeriod; counter 1 does the opposite and schedules phases.toFirst;
// any other value does nothing. Called on every step, it re-applies the state
// and schedules one more call that sets the same value, so the pair alternates
// with one half-period per state.
void step(engine::Component& owner, int counter, const engine::ObjectRef& first, const engine::ObjectRef& second,
          float halfPeriod, Phases phases = kRedBlue);

}  // namespace game::flasher
