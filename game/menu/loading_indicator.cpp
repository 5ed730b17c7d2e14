/*
 * Sets the indicator's style before starting it, then ends on a zero-second wait.
 */
#include "game/menu/loading_indicator.h"

#include "engine/platform/platform.h"

namespace game {

engine::Routine startLoadingIndicator() {
    engine::platform::setBusyIndicatorStyle(engine::BusyIndicatorStyle::Small);
    engine::platform::startBusyIndicator();
    co_await engine::waitForSeconds(0.0f);
}

}  // namespace game
