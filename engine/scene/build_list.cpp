/*
 * Reads the JSON build list into entries whose order gives the build index. The scene files are
 * not opened here: each entry holds a function that makes a new source for its file when called.
 * The first fault ends the read with an error and no entries.
 */
#include "engine/scene/build_list.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_file.h"

namespace engine {

BuildListResult loadBuildList(const std::string& path) {
    BuildListResult result;
    std::ifstream in(path);
    if (!in) {
        result.error = path + ": cannot open the build list";
        return result;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        result.error = path + ": expected a JSON object with a list \"scenes\"";
        return result;
    }
    const size_t slash = path.rfind('/');
    // The slash stays in the prefix: "assets/scenes/build.json" gives "assets/scenes/".
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const auto& scenes = j["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& s = scenes[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            result.error = path + ": /scenes/" + std::to_string(i) + ": expected {\"name\": ..., \"file\": ...}";
            result.entries.clear();
            return result;
        }
        std::string file = dir + s["file"].get<std::string>();
        // `file` is captured by value because the function outlives this loop.
        result.entries.push_back({s["name"].get<std::string>(), [file] { return SceneFileSource::fromFile(file); }});
    }
    return result;
}

}  // namespace engine
