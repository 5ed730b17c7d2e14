#pragma once
// Addresses and identifiers of the platform services: settings, never
// constants in code. Defaults ship in assets/settings/services.json; a file of
// the same name in the data directory overrides single values.

#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace game::service_settings {

// The value of a setting, or "" when it has none.
std::string value(std::string_view name);
// A per-platform setting ("GameStorePageUrl" reads "GameStorePageUrl.android"
// on Android, ".iphone" on iPhone); "" on other platforms.
std::string forPlatform(std::string_view name, engine::PlatformKind kind);
// Reloads the files (after the data directory is known, and in tests).
void reload(const std::string& dataDir);
// Sets one value for this run (tests).
void set(std::string_view name, std::string value);

}  // namespace game::service_settings
