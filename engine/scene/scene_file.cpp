/*
 * Loads scenes from JSON in two steps: prepare reads and parses the text into a SceneDocument, and
 * build makes the objects from it. SceneFileSource carries the document between them, so build
 * fails unless a prepare has succeeded before. The two load functions run both steps at once
 * through the current Runtime, which is not touched when prepare fails.
 */
#include "engine/scene/scene_file.h"

#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "engine/scene/scene_parser.h"

namespace engine {
namespace {

// Enough to see what is wrong without burying the log.
constexpr size_t kMaxReportedFaults = 20;

// 23 faults give twenty lines and then "... and 3 more".
std::string joinFaults(const std::vector<std::string>& faults) {
    std::string out;
    for (size_t i = 0; i < faults.size() && i < kMaxReportedFaults; ++i) {
        if (i) out += '\n';
        out += faults[i];
    }
    if (faults.size() > kMaxReportedFaults)
        out += "\n... and " + std::to_string(faults.size() - kMaxReportedFaults) + " more";
    return out;
}

}  // namespace

SceneFileSource::SceneFileSource(std::string fileName, std::string json, bool haveText)
    : fileName_(std::move(fileName)), json_(std::move(json)), haveText_(haveText) {}

// Defined here because unique_ptr needs the complete SceneDocument to delete it, and the header
// only declares that type.
SceneFileSource::~SceneFileSource() = default;

std::unique_ptr<SceneFileSource> SceneFileSource::fromFile(std::string path) {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SceneFileSource>(new SceneFileSource(std::move(path), {}, false));
}

std::unique_ptr<SceneFileSource> SceneFileSource::fromText(std::string json, std::string fileName) {
    return std::unique_ptr<SceneFileSource>(new SceneFileSource(std::move(fileName), std::move(json), true));
}

bool SceneFileSource::prepare(std::string& error) {
    if (!haveText_) {
        std::ifstream in(fileName_, std::ios::binary);
        if (!in) {
            error = fileName_ + ": cannot open the scene file";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        json_ = text.str();
    }
    // Parsed into a new document, so a failed parse leaves `doc_` as it was.
    auto doc = std::make_unique<SceneDocument>();
    std::vector<std::string> faults;
    if (!parseSceneDocument(json_, fileName_, *doc, faults)) {
        error = joinFaults(faults);
        return false;
    }
    doc_ = std::move(doc);
    return true;
}

bool SceneFileSource::build(Scene&, std::string& error) {
    if (!doc_) {
        error = fileName_ + ": the scene was not read before it was built";
        return false;
    }
    std::vector<std::string> faults;
    buildSceneDocument(*doc_, faults);
    if (faults.empty()) return true;
    error = joinFaults(faults);
    // False does not mean an empty scene: what could be made has been made, and the error lists
    // the fields left out.
    return false;
}

namespace {

SceneLoadResult loadNow(std::unique_ptr<SceneFileSource> source, const std::string& fileName, int buildIndex) {
    SceneLoadResult result;
    if (!source->prepare(result.error)) return result;
    result.ok = true;
    // The callback writes to the local `result` by reference, so it has to run before loadSceneNow
    // returns. Its outcome replaces the `ok` set above.
    Runtime::current().loadSceneNow(
        fileName, [&](Scene& scene) { result.ok = source->build(scene, result.error); }, buildIndex);
    return result;
}

}  // namespace

SceneLoadResult loadSceneText(std::string_view json, const std::string& fileName, int buildIndex) {
    return loadNow(SceneFileSource::fromText(std::string(json), fileName), fileName, buildIndex);
}

SceneLoadResult loadSceneFile(const std::string& path, int buildIndex) {
    return loadNow(SceneFileSource::fromFile(path), path, buildIndex);
}

}  // namespace engine
