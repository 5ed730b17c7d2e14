/*
 * Keeps all service settings in one process-wide map of strings, filled from JSON files. The first
 * value or set call loads the shipped defaults if reload has not run; reload starts afresh and
 * lays the data directory's file over them.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/asset.h"
#include "engine/core/log.h"

namespace game::service_settings {
namespace {

struct Store {
    // The transparent comparator lets value search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    bool loaded = false;
};

Store& store() {
    static Store s;
    return s;
}

void merge(const std::string& path, bool required) {
    std::ifstream in(path);
    if (!in) {
        if (required) engine::log::warning("service settings: cannot read " + path);
        return;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::log::error("service settings: " + path + " is not a JSON object; ignored");
        return;
    }
    // Non-string values and names starting with an underscore are skipped, so a number must be
    // written as "5", not 5. A name already in the map is overwritten.
    for (auto& [k, v] : j.items())
        if (v.is_string() && !k.starts_with("_")) store().values[k] = v.get<std::string>();
}

void ensureLoaded() {
    if (store().loaded) return;
    // Marked before reading, so a missing or broken file is not read again on each lookup.
    store().loaded = true;
    merge(engine::assets::file("settings/services.json"), true);
}

}  // namespace

std::string value(std::string_view name) {
    ensureLoaded();
    auto it = store().values.find(name);
    return it == store().values.end() ? std::string() : it->second;
}

std::string forPlatform(std::string_view name, engine::PlatformKind kind) {
    if (kind != engine::PlatformKind::Android && kind != engine::PlatformKind::IPhone) return {};
    return value(std::string(name) + "." + engine::platform::kindName(kind));
}

void reload(const std::string& dataDir) {
    store().values.clear();
    store().loaded = true;
    merge(engine::assets::file("settings/services.json"), true);
    if (!dataDir.empty()) merge(dataDir + "/services.json", false);
}

void set(std::string_view name, std::string v) {
    // Loading first keeps a later first lookup from overwriting the value set here.
    ensureLoaded();
    store().values[std::string(name)] = std::move(v);
}

}  // namespace game::service_settings
