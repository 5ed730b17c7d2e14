#pragma once
// Scenes read from JSON scene files (the format is described in
// docs/scene-files.md).
//
// A fault found while reading the file (not JSON, an unknown key, component
// type or field, a value of the wrong kind, a reference that names nothing)
// fails the load: the scene is not made and the active scene stays. A fault
// found while making the objects (an asset that does not load) leaves that
// field at its default and is reported; the rest of the scene is made. Every
// fault names the file and the JSON pointer of the place.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace engine {

struct SceneDocument;

class SceneFileSource : public SceneSource {
public:
    static std::unique_ptr<SceneFileSource> fromFile(std::string path);
    // `fileName` names the text in messages.
    static std::unique_ptr<SceneFileSource> fromText(std::string json, std::string fileName);
    ~SceneFileSource() override;

    // Reads and checks the file (loader thread).
    bool prepare(std::string& error) override;
    // Makes the objects (main thread).
    bool build(Scene& scene, std::string& error) override;

private:
    SceneFileSource(std::string fileName, std::string json, bool haveText);
    std::string fileName_;
    std::string json_;
    bool haveText_;
    std::unique_ptr<SceneDocument> doc_;
};

struct [[nodiscard]] SceneLoadResult {
    bool ok = false;
    std::string error;  // the faults, one a line
};

// Makes the scene of a JSON text (or file) the active scene at once, outside
// the build list (tools and tests). When reading fails the active scene stays.
SceneLoadResult loadSceneText(std::string_view json, const std::string& fileName, int buildIndex = -1);
SceneLoadResult loadSceneFile(const std::string& path, int buildIndex = -1);

}  // namespace engine
