/*
 * Looks up an address in the service settings and opens it, with both public functions going
 * through one check that drops an empty address.
 */
#include "game/services/service_links.h"

#include <string>

#include "engine/platform/platform.h"
#include "game/services/ServiceSettings.h"

namespace game::service_links {
namespace {

void open(const std::string& url) {
    if (!url.empty()) engine::platform::openUrl(url);
}

}  // namespace

void openSetting(std::string_view setting) { open(service_settings::value(setting)); }

void openPlatformSetting(std::string_view setting) {
    open(service_settings::forPlatform(setting, engine::platform::kind()));
}

}  // namespace game::service_links
