#pragma once
// Opening the address a service setting names; nothing happens when it is unset.

#include <string_view>

namespace game::service_links {

// The setting that is the same on every platform.
void openSetting(std::string_view setting);
// The setting of the current platform (Android and iPhone only).
void openPlatformSetting(std::string_view setting);

}  // namespace game::service_links
