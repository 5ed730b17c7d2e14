/*
 * Asks once, in awake, whether the store app can be launched, and saves the answer in start. A
 * query that throws is logged and counts as not installed, so the failure does not leave awake.
 */
#include "game/services/PlayservicesChecker.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {
namespace {

// The store app answers the package manager's launch-intent query when it is installed.
bool storeInstalled() {
    engine::log::info(" ********LaunchOtherApp ");
    try {
        return engine::platform::hasLaunchIntent("com.android.vending");
    } catch (const std::exception& e) {
        engine::log::info(std::string("exception") + e.what());
    } catch (...) {
        engine::log::info("exception");
    }
    return false;
}

}  // namespace

void PlayservicesChecker::awake() { serviceavlbl = storeInstalled(); }

// The saved value is the inverse of the flag: 0 when the store was found, 1 when it was not.
void PlayservicesChecker::start() { engine::Prefs::setInt(keys::Pservices, serviceavlbl ? 0 : 1); }

PURSUIT_COMPONENT(PlayservicesChecker) { t.field("serviceavlbl", &PlayservicesChecker::serviceavlbl); }

}  // namespace game
