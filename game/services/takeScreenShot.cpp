#include "game/services/takeScreenShot.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {

void takeScreenShot::update() {
    if (!engine::Input::getKeyDown("G")) return;
    namespace platform = engine::platform;
    resolution = std::to_string(platform::screenWidth()) + "X" + std::to_string(platform::screenHeight());
    const int number = engine::Prefs::getInt(keys::number);
    // Only numbers go into the name, so it always stays inside the folder.
    const std::string name = "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
    const std::string& folder = platform::screenshotDirectory();
    if (folder.empty()) {
        engine::log::warning("screenshot: this run keeps no data; " + name + " not written");
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        platform::captureScreen(folder + "/" + name);
    }
    // The count stops at the top of the key rather than wrapping round onto older pictures.
    if (number < std::numeric_limits<int>::max()) engine::Prefs::setInt(keys::number, number + 1);
}

PURSUIT_COMPONENT(takeScreenShot) { t.field("resolution", &takeScreenShot::resolution); }

}  // namespace game
