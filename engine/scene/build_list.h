#pragma once
// The build list file (assets/scenes/build.json): the scene files by build
// index, as { "scenes": [ { "name": "Menu", "file": "menu.json" }, ... ] }.
// File names are relative to the list's own directory.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

struct [[nodiscard]] BuildListResult {
    std::vector<BuildEntry> entries;
    std::string error;  // empty when the list was read
    bool ok() const { return error.empty(); }
};

BuildListResult loadBuildList(const std::string& path);

}  // namespace engine
