// Writes the road-track scene: worldgen ASSET_DIR writes ASSET_DIR/scenes/road_tracks.json.

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/worldgen/road_tracks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: worldgen ASSET_DIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/scenes/road_tracks.json";
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "worldgen: cannot write %s\n", path.c_str());
        return 1;
    }
    out << worldgen::roadTracksScene().dump(1) << '\n';
    if (!out.good()) {
        std::fprintf(stderr, "worldgen: writing %s failed\n", path.c_str());
        return 1;
    }
    std::printf("worldgen: wrote %s\n", path.c_str());
    return 0;
}
