#pragma once
// The web and store addresses the game opens, as named settings. A setting
// kept per platform has an Android and an iOS value and none elsewhere.

#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace game::settings {

// The value of the address setting `name` on `platform`; empty when the
// setting has no value there (or no setting has that name).
std::string url(std::string_view name, engine::PlatformKind platform = engine::platform::kind());

}  // namespace game::settings
