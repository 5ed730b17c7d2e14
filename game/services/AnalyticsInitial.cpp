#include "game/services/AnalyticsInitial.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace game {

void AnalyticsInitial::start() {
    engine::log::error("AnalyticsInitial: start");
    check_ = engine::analytics::checkAndFixDependencies();
}

// The check runs in the background; its answer is read in the first frame after it.
void AnalyticsInitial::update() {
    if (!check_.valid() || check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const engine::analytics::DependencyStatus status = check_.get();
    if (status == engine::analytics::DependencyStatus::Available) return;
    engine::log::error("AnalyticsInitial: the analytics service will not be used");
    engine::log::error(std::string("Could not resolve all analytics dependencies: ") +
                       engine::analytics::statusName(status));
}

PURSUIT_COMPONENT(AnalyticsInitial) {}

}  // namespace game
