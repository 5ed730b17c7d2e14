/*
 * Keeps the object's Text showing a running stamp, recomputed each frame from the time since start
 * rather than counted up.
 */
#include "game/animation/footage_clock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {

void FootageClock::start() {
    startedAt_ = engine::Time::time();
    update();
}

void FootageClock::update() {
    if (auto* text = gameObject().getComponent<engine::Text>())
        text->text = stampAfter(engine::Time::time() - startedAt_);
}

std::string FootageClock::stampAfter(double elapsed) const {
    constexpr long long kDay = 24 * 3600;
    // NaN and infinity have no defined integer conversion, so they count as 0.
    const long long whole = std::isfinite(elapsed) && elapsed > 0 ? static_cast<long long>(std::floor(elapsed)) : 0;
    // Adding a day lifts a negative start: -10 becomes 86390, or 23:59:50. Past midnight the clock
    // wraps but date stays.
    const long long t = ((static_cast<long long>(startSeconds) + whole) % kDay + kDay) % kDay;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    return date.empty() ? clock : date + "  " + clock;
}

PURSUIT_COMPONENT(FootageClock) {
    t.field("date", &FootageClock::date);
    t.field("startSeconds", &FootageClock::startSeconds);
}

}  // namespace game
