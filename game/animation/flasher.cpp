/*
 * Applies one state of a two-object flash and queues the delayed call for the other; it stores
 * nothing, so the caller must keep the counter.
 */
#include "game/animation/flasher.h"

#include "game/level/level_helpers.h"

namespace game::flasher {

void step(engine::Component& owner, int counter, const engine::ObjectRef& first, const engine::ObjectRef& second,
          float halfPeriod, Phases phases) {
    if (counter != 0 && counter != 1) return;
    const bool firstShown = counter == 0;
    setActive(first, firstShown);
    setActive(second, !firstShown);
    owner.invoke(firstShown ? phases.toSecond : phases.toFirst, halfPeriod);
}

}  // namespace game::flasher
