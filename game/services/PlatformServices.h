#pragma once
// The platform services of a run, set up in one place from the service
// settings: the ad sources, the analytics outbox and its delivery, the
// notification schedule, the screenshot folder, the address opener and the
// internet reachability monitor. The
// app holds one for the whole run.

#include <memory>
#include <string>

#include "engine/platform/ad_settings.h"
#include "engine/platform/analytics_delivery.h"
#include "engine/platform/platform.h"
#include "engine/platform/reachability.h"

namespace engine {
class Runtime;
}

namespace game {

class PlatformServices {
public:
    struct Options {
        std::string dataDir;           // empty: nothing is kept on disk
        bool desktopOpener = false;    // addresses go to xdg-open (a run with a window)
        bool measureInternet = false;  // internet reachability follows the system (a run with a window)
    };

    PlatformServices(engine::Runtime& runtime, const Options& options);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Stores what analytics still holds and closes the files (also on destruction).
    void stop();

private:
    std::unique_ptr<engine::analytics::AnalyticsDelivery> analytics_;
    std::unique_ptr<engine::platform::reachability::Monitor> reachability_;
};

// The settings the ad layer and the analytics delivery take from the service settings.
engine::ads::AdSettings adSettingsFor(engine::PlatformKind kind);
engine::analytics::DeliveryConfig analyticsConfigFor(const std::string& dataDir);
// Gives the platform the web page of every store address ("NAME.PLATFORM.web").
void registerWebForms();

}  // namespace game
