/*
 * Looks up an address by name in a small built-in table and returns it as a string of its own.
 */
#include "game/services/address_settings.h"

namespace game::settings {
namespace {

struct AddressSetting {
    std::string_view name;
    std::string_view android;
    std::string_view ios;
};

// Built-in values until the settings file of the services layer provides them.
constexpr AddressSetting kSettings[] = {
    {"GameStorePageUrl", "market://details?id=com.pursuit.copchase", "itms-apps://apps.pursuit.invalid/app/copchase"},
};

}  // namespace

std::string url(std::string_view name, engine::PlatformKind platform) {
    for (const AddressSetting& s : kSettings) {
        if (s.name != name) continue;
        // Every case returns, so the first entry with the name decides. GameStorePageUrl on
        // desktop reaches the default and gives an empty string, the same as an unknown name.
        switch (platform) {
            case engine::PlatformKind::Android:
                return std::string(s.android);
            case engine::PlatformKind::IPhone:
                return std::string(s.ios);
            default:
                return {};
        }
    }
    return {};
}

}  // namespace game::settings
