// Writes the road-track scene: worldgen SCENE_DIR writes SCENE_DIR/road_tracks.json
// (run it as `worldgen assets/scenes` and commit the result).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/worldgen/road_tracks.h"
#include "tools/worldgen/scene_json.h"

// Returns 2 for wrong arguments and 1 when the file cannot be opened or written, so a calling
// script can tell the two apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: worldgen SCENE_DIR\n");
        return 2;
    }
    std::error_code ec;
    // A failure here is left to show up as the failed open below.
    std::filesystem::create_directories(argv[1], ec);
    const std::string path = std::string(argv[1]) + "/road_tracks.json";
    // Binary mode keeps the line ends the same on each platform. Opening empties an older file
    // before the scene is built.
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "worldgen: cannot write %s\n", path.c_str());
        return 1;
    }
    out << worldgen::sceneText(worldgen::roadTracksScene());
    if (!out.good()) {
        std::fprintf(stderr, "worldgen: writing %s failed\n", path.c_str());
        return 1;
    }
    std::printf("worldgen: wrote %s\n", path.c_str());
    return 0;
}
