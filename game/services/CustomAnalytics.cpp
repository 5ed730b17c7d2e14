/*
 * Sends a named event to the analytics service and logs the result, keeping any exception from
 * reaching the caller.
 */
#include "game/services/CustomAnalytics.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"

namespace game {

void CustomAnalytics::eventMessage(const std::string& eventName) {
    try {
        std::string name = eventName;
        // Works on a copy: "Level 1 Start" is sent as "Level_1_Start" while the caller's string
        // stays unchanged.
        std::replace(name.begin(), name.end(), ' ', '_');
        engine::analytics::logEvent(name);
        engine::log::info("Analytics: " + name);
    } catch (const std::exception& e) {
        engine::log::info(std::string("Analytics: Error in Analytics: ") + e.what());
    } catch (...) {
        engine::log::info("Analytics: Error in Analytics: unknown error");
    }
}

}  // namespace game
