// scenegen OUTDIR: writes the generated scenes and the build list into OUTDIR
// (assets/scenes in the repository). Each file is read back with the game's
// own loader before it is written, so a wrong field, type or reference stops
// the generator with its place in the file.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene_document.h"
#include "engine/scene/scene_parser.h"
#include "tools/scenegen/json_writer.h"
#include "tools/scenegen/scenes.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenegen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    scenegen::Json list = scenegen::Json::object();
    list["scenes"] = scenegen::Json::array();
    bool ok = true;
    for (const scenegen::SceneEntry& entry : scenegen::buildList()) {
        list["scenes"].push_back({{"name", entry.name}, {"file", entry.file}});
        if (!entry.build) continue;
        scenegen::Scene scene(entry.file);
        entry.build(scene);
        const std::string text = scenegen::writeCanonical(scene.toJson());
        engine::SceneDocument doc;
        std::vector<std::string> faults;
        if (!engine::parseSceneDocument(text, "assets/scenes/" + entry.file, doc, faults)) {
            for (const std::string& f : faults) std::fprintf(stderr, "scenegen: %s\n", f.c_str());
            ok = false;
            continue;
        }
        if (!writeFile(dir / entry.file, text)) {
            std::fprintf(stderr, "scenegen: cannot write %s\n", (dir / entry.file).c_str());
            ok = false;
        }
    }
    if (!writeFile(dir / "build.json", scenegen::writeCanonical(list))) {
        std::fprintf(stderr, "scenegen: cannot write %s\n", (dir / "build.json").c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
