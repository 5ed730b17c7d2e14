#pragma once
// The runtime owns the objects, the scenes, time, delayed calls and routines,
// and runs one frame in the fixed order:
//
// 1. A scene change requested earlier takes effect; objects made since the last
//    frame have had awake/onEnable; start runs before a component's first update.
// 2. Fixed steps for the scaled time that has passed (0.02 s each, none at time
//    scale 0, at most kMaxFixedSteps): fixedUpdate, then each subsystem's
//    fixedStep (the physics step and its collision and trigger callbacks).
// 3. Subsystems sample input; update; due delayed calls; due routines; lateUpdate.
// 4. Subsystems render; onGui.
// 5. Deferred destruction; subsystems end the frame (the store commits).

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

// A module that takes part in the frame (physics, input, renderer, audio,
// preferences store). All entry points are optional.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    virtual void fixedStep(float /*dt*/) {}
    virtual void beginUpdate() {}
    virtual void render() {}
    virtual void endFrame() {}
    // The active scene is about to be replaced (its objects still exist).
    virtual void sceneWillUnload(Scene&) {}
    // A scene has been built; its objects are not active yet.
    virtual void sceneBuilt(Scene&) {}
    // The scene is live: its objects are awake and enabled.
    virtual void sceneActivated(Scene&) {}
    virtual void applicationPause(bool /*paused*/) {}
    virtual void quit() {}
};

struct RuntimeConfig {
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 8;
    float maxDeltaTime = 1.0f / 3.0f;
    uint64_t seed = 0x5EED;
    // 0: a background load switches in the first frame after its loader thread
    // is done (a played game). N > 0: it switches at the start of the Nth frame
    // after its request, that frame waiting for the loader if need be, so a
    // headless run loads in the same frame on any machine.
    int backgroundLoadFrames = 0;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // Subsystems are called in the order they were added; the runtime owns them.
    template <class S, class... Args>
    S& addSubsystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* subsystem() const {
        for (const auto& s : subsystems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // Runs one frame of `unscaledDeltaTime` seconds.
    void frame(float unscaledDeltaTime);
    // Builds the entry of the build list at once, runs no frame (tests, start-up).
    bool loadSceneNow(int buildIndex);
    // Builds a scene from a function at once and makes it the active scene.
    Scene& loadSceneNow(std::string name, const std::function<void(Scene&)>& build, int buildIndex = -1);

    // The application goes to the background (true) or comes back (false).
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }
    // Tells every subsystem that the application ends (the store commits).
    void shutdown();

    const RuntimeConfig& config() const { return config_; }
    const std::string& lastLoadError() const { return lastLoadError_; }

    // --- used by the object model ---------------------------------------------
    struct TimeState {
        double time = 0;
        double fixedTime = 0;
        double unscaledTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    TimeState& timeState() { return time_; }
    double realtime() const;

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene* sceneForNewObjects();

    void registerObject(std::unique_ptr<GameObject> object);
    void scheduleDestroy(GameObject* object, float delay);
    void scheduleDestroy(Component* component, float delay);
    void componentEnabled(Component* c);
    void componentDisabled(Component* c);
    void addPendingStart(Component* c);

    void scheduleInvoke(Component* target, std::string name, float delay, float repeat);
    void cancelInvoke(const Component* target, std::string_view name);
    bool isInvoking(const Component* target, std::string_view name) const;
    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(const Component* owner);

    void requestSceneLoad(int buildIndex);
    AsyncLoad* requestSceneLoadAsync(int buildIndex);
    const AsyncLoad* lastSceneLoadAsync() const { return lastAsync_.get(); }
    std::vector<BuildEntry>& buildList() { return buildList_; }

    size_t objectCount() const { return objects_.size(); }
    size_t pendingInvokeCount() const { return invokes_.size(); }
    size_t routineCount() const { return routines_.size(); }

private:
    struct InvokeEntry {
        double due;
        uint64_t seq;
        Ref<Component> target;
        std::string name;
        const struct MethodInfo* method;
        float repeat;  // < 0: once
    };
    // Min-heap order: earliest due first, then first scheduled.
    struct InvokeLater {
        bool operator()(const InvokeEntry& a, const InvokeEntry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        double resumeAt;
        int resumeFrame;
    };
    struct TimedDestroy {
        double due;
        Ref<Object> target;
        bool isObject;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::unique_ptr<SceneSource> source;
        std::future<std::pair<bool, std::string>> prepared;
        std::unique_ptr<AsyncLoad> handle;
        bool async = false;
        int framesWaited = 0;
    };

    void runPendingStarts();
    void runList(CallList list);
    void compactLists();
    void runInvokes();
    void dropInvokesOfTheDestroyed();
    void runRoutines();
    bool resumeRoutine(RoutineEntry& e);
    void runDestruction();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* c);
    void applySceneChange();
    bool switchScene(int buildIndex, SceneSource& source);
    void unloadActiveScene();
    void activateScene(Scene& scene);

    RuntimeConfig config_;
    TimeState time_;
    double startRealtime_ = 0;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::vector<BuildEntry> buildList_;
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::unique_ptr<AsyncLoad> lastAsync_;
    int asyncLoads_ = 0;
    std::string lastLoadError_;

    std::vector<Component*> lists_[kListCount];
    bool listsDirty_ = false;
    std::deque<Ref<Component>> pendingStart_;

    std::vector<InvokeEntry> invokes_;  // a heap in InvokeLater order
    uint64_t invokeSeq_ = 0;
    bool destroyedSinceDrop_ = false;  // some component went: its delayed calls go too

    std::vector<RoutineEntry> routines_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<TimedDestroy> timedDestroy_;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    friend class GameObject;
    friend class Component;
};

// Application-level requests.
namespace application {
void quit();
bool isPlaying();
}  // namespace application

}  // namespace engine
