#pragma once
// Scenes, the build list and the scene manager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    // Template roots (GameObject::createTemplate): not part of the tree.
    const std::vector<GameObject*>& templateObjects() const { return templates_; }
    // Objects made active once the scene is live (after it has been built).
    bool isLive() const { return live_; }

    // Bodies that fall below this height are put to sleep.
    float killHeight = -200.0f;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend void dontDestroyOnLoad(GameObject* object);
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;
};

// How a scene of the build list is made.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Runs on the loader thread for background loads: read and parse files.
    // It must not create engine objects.
    virtual bool prepare(std::string& /*error*/) { return true; }
    // Runs on the main thread: create the scene's objects. Their lifecycle is
    // held back until the whole scene exists.
    virtual bool build(Scene& scene, std::string& error) = 0;
};

// A scene built by a function (tests, generated content).
class FunctionSceneSource : public SceneSource {
public:
    explicit FunctionSceneSource(std::function<void(Scene&)> fn) : fn_(std::move(fn)) {}
    bool build(Scene& scene, std::string&) override {
        fn_(scene);
        return true;
    }

private:
    std::function<void(Scene&)> fn_;
};

struct BuildEntry {
    std::string name;
    std::function<std::unique_ptr<SceneSource>()> makeSource;
};

// Handle of a background load; polled once per frame.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int buildIndex() const { return buildIndex_; }
    // 1 for the first background load of the run, 2 for the next ...: a screen
    // that shows progress tells a load it started from an older one.
    int serial() const { return serial_; }

private:
    friend class Runtime;
    int buildIndex_ = -1;
    int serial_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    static void setBuildList(std::vector<BuildEntry> entries);
    static int buildCount();
    static const BuildEntry* buildEntry(int buildIndex);
    // Replaces the scenes by build index `buildIndex` at the start of the next frame.
    static void loadScene(int buildIndex);
    // Prepares the scene in the background; it replaces the active scene at the
    // start of the first frame after it is ready. The handle stays valid until
    // the next load is requested.
    static AsyncLoad* loadSceneAsync(int buildIndex);
    // The latest background load of the run (done or not); null before the first.
    static const AsyncLoad* backgroundLoad();
    static Scene& activeScene();
    static int activeBuildIndex();
    // The scene that holds objects kept across loads.
    static Scene& persistentScene();
};

}  // namespace engine
