// soundgen OUTDIR [NAME...]: writes OUTDIR/NAME.wav for every sound of the
// game (or the named ones). Run by the build; the files are not committed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR [NAME...]\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    for (const auto* list : {&soundgen::effects(), &soundgen::music()})
        for (const auto& sound : *list) {
            bool wanted = argc == 2;
            for (int i = 2; i < argc; ++i) wanted = wanted || sound.name == argv[i];
            if (!wanted) continue;
            std::string path = (dir / (sound.name + ".wav")).string();
            if (!soundgen::writeWav(path, sound.make())) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    return failures ? 1 : 0;
}
