// Fuzz target of the scene loader: any bytes are read, checked and, when they
// pass, made into objects below a template (so that no component wakes). The
// loader must never crash, and every fault it reports names the file and the
// place. Built with libFuzzer under clang (the "fuzz" preset), otherwise with
// the small replay driver beside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_parser.h"

namespace {

constexpr const char* kFile = "fuzz.json";

void expectPlaced(const std::vector<std::string>& faults) {
    const std::string prefix = std::string(kFile) + ": ";
    for (const std::string& f : faults) {
        bool placed = f.rfind(prefix + "/", 0) == 0 || f.rfind(prefix + "not JSON: ", 0) == 0;
        if (!placed) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    engine::SceneDocument doc;
    std::vector<std::string> faults;
    const bool ok = engine::parseSceneDocument(json, kFile, doc, faults);
    expectPlaced(faults);
    if (ok != faults.empty()) std::abort();
    if (!ok) return 0;
    engine::Runtime runtime;
    engine::GameObject* holder = engine::GameObject::createTemplate("fuzz");
    buildSceneDocument(doc, faults, holder);
    expectPlaced(faults);
    return 0;
}
