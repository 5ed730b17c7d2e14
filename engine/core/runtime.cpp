/*
 * Drives a game one frame at a time: frame() advances the clocks, applies a waiting scene change,
 * then runs starts, fixed steps, updates, delayed calls, routines, rendering and, near the end,
 * destruction. Components sit in one list per callback; disabling one empties its slot, and the
 * gaps are closed after the walk, so callbacks may switch components while a list runs. Destroy
 * requests and scene loads are queued and carried out at fixed points of the frame. The static
 * functions at the end forward to the current Runtime, so one has to exist before they are used.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own call (not every compiler ships its header).
extern "C" void __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// The Runtime made last. Each one remembers its predecessor and puts it back when destroyed, so
// nested instances must go in the reverse order of their creation.
Runtime* g_current = nullptr;

// The steady clock never runs backwards, so setting the system time cannot disturb realtime().
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Indexed by the CallList value, which is also the bit number in callbacks_ and the slot in
// listIndex_. The order here has to match that enum, or components get the wrong callback.
void (Component::*const kListCalls[kListCount])() = {&Component::update, &Component::lateUpdate,
                                                     &Component::fixedUpdate, &Component::onGui};

}  // namespace

Runtime::Runtime(RuntimeConfig config) : config_(config) {
    previous_ = g_current;
    g_current = this;
    startRealtime_ = wallSeconds();
    // Index -1 lies outside the build list, which starts at 0. Both scenes are marked live right
    // here, without going through activateScene().
    active_ = std::make_unique<Scene>("Untitled", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
    Random::seed(config.seed);
}

Runtime::~Runtime() {
    // Objects first, so their onDisable/onDestroy still see the subsystems.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        while (!s->roots_.empty()) destroyNow(s->roots_.back());
        while (!s->templates_.empty()) destroyNow(s->templates_.back());
    }
    // No further routine pass will come to free these frames, and a coroutine handle does not free
    // its frame when it goes away.
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    objects_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
    // Put back last, so that callbacks and subsystem destructors above can still call
    // Runtime::current().
    g_current = previous_;
}

// Needs a Runtime. Code that may run without one asks exists() first, as application::isPlaying()
// does.
Runtime& Runtime::current() {
    assert(g_current && "no engine::Runtime exists");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

double Runtime::realtime() const { return wallSeconds() - startRealtime_; }

Scene* Runtime::sceneForNewObjects() { return building_ ? building_ : active_.get(); }

void Runtime::registerObject(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

// --- the frame ------------------------------------------------------------------

void Runtime::frame(float unscaledDeltaTime) {
    // An undefined frame time (NaN passes a clamp) counts as none.
    float raw = unscaledDeltaTime >= 0 ? std::min(unscaledDeltaTime, config_.maxDeltaTime) : 0.0f;
    // The limit applies to the unscaled clock as well: with a maxDeltaTime of 0.1, a hitch of 2
    // seconds moves unscaledTime by 0.1. Only realtime() sees the full 2 seconds.
    time_.unscaledDeltaTime = raw;
    time_.deltaTime = raw * time_.timeScale;
    time_.unscaledTime += raw;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 1. Scene changes and starts.
    applySceneChange();
    // Starts are flushed here, in each fixed step and again before update, because runList()
    // passes over components that have not started.
    runPendingStarts();

    // 2. Fixed steps.
    const double fixed = config_.fixedDeltaTime;
    int steps = 0;
    // Example with a step of 0.02, fixedTime 0 and time 0.05: steps run at 0.02 and 0.04, and the
    // remaining 0.01 carries over to the next frame. The 1e-9 lets a step run that is due but for
    // rounding.
    while (time_.fixedTime + fixed <= time_.time + 1e-9 && steps < config_.maxFixedSteps) {
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        runPendingStarts();
        runList(kListFixedUpdate);
        for (auto& s : subsystems_) s->fixedStep(static_cast<float>(fixed));
        time_.inFixedStep = false;
        ++steps;
    }
    // Falling behind: drop the time we cannot simulate rather than spiral.
    if (time_.fixedTime + fixed <= time_.time)
        time_.fixedTime = time_.time - std::fmod(time_.time - time_.fixedTime, fixed);

    // 3. Input, update, delayed calls, routines, late update.
    for (auto& s : subsystems_) s->beginUpdate();
    runPendingStarts();
    runList(kListUpdate);
    runInvokes();
    runRoutines();
    runList(kListLateUpdate);

    // 4. Render and UI.
    for (auto& s : subsystems_) s->render();
    runList(kListGui);

    // 5. End of frame.
    runDestruction();
    compactLists();
    for (auto& s : subsystems_) s->endFrame();
}

// Runs until the queue is empty, so components queued by a start() are started in the same pass.
// An entry whose component is gone, already started or inactive is dropped, not put back.
void Runtime::runPendingStarts() {
    while (!pendingStart_.empty()) {
        Component* c = pendingStart_.front().get();
        // Popped before start() is called, since start() may add to the queue.
        pendingStart_.pop_front();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a second queue entry for the same component does nothing.
        c->started_ = true;
        c->start();
    }
}

void Runtime::runList(CallList list) {
    auto fn = kListCalls[list];
    auto& v = lists_[list];
    // Walks by index and reads the size anew each time, because a callback may enable components
    // and so grow the vector. Those added are reached in this same walk if they have already
    // started.
    for (size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (c && c->started_) (c->*fn)();
    }
    // Closing gaps waits for the end of the walk; moving entries earlier would make the index skip
    // some.
    compactLists();
}

// Closes the gaps left by componentDisabled() and keeps the order: [A, null, B] becomes [A, B],
// and B's index goes from 2 to 1. Without the new index, disabling B later would write to the
// wrong slot.
void Runtime::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int l = 0; l < kListCount; ++l) {
        auto& v = lists_[l];
        size_t out = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i]) continue;
            v[i]->listIndex_[l] = static_cast<int>(out);
            v[out++] = v[i];
        }
        v.resize(out);
    }
}

// Puts the component in the lists whose bits are set in callbacks_: a mask of binary 0101 means
// lists 0 and 2. An index of 0 or more means it is already listed, so a repeated call adds
// nothing.
void Runtime::componentEnabled(Component* c) {
    for (int l = 0; l < kListCount; ++l) {
        if (!(c->callbacks_ & (1u << l)) || c->listIndex_[l] >= 0) continue;
        c->listIndex_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(c);
    }
}

// The slot is emptied rather than erased, which keeps a running walk and the other components'
// indices valid. An index of -1 means not listed, so calling this twice is harmless.
void Runtime::componentDisabled(Component* c) {
    for (int l = 0; l < kListCount; ++l) {
        int& idx = c->listIndex_[l];
        if (idx < 0) continue;
        lists_[l][static_cast<size_t>(idx)] = nullptr;
        idx = -1;
        listsDirty_ = true;
    }
}

void Runtime::addPendingStart(Component* c) { pendingStart_.emplace_back(c); }

// --- delayed calls --------------------------------------------------------------

void Runtime::scheduleInvoke(Component* target, std::string name, float delay, float repeat) {
    // The name is resolved once, at scheduling time, and the entry keeps the method found. An
    // unknown name is logged and nothing is queued. A negative repeat means the call runs once.
    const TypeInfo* t = target->typeInfo();
    const MethodInfo* m = t ? t->findMethod(name) : nullptr;
    if (!m) {
        log::error(std::string("invoke: ") + target->typeName() + " has no public method '" + name + "'");
        return;
    }
    // A negative, infinite or NaN delay becomes 0. A NaN due time would also break the ordering
    // that the heap depends on.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    invokes_.push_back({time_.time + delay, invokeSeq_++, Ref<Component>(target), std::move(name), m, repeat});
    std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater{});
}

// Cancelled calls leave at once rather than when they fall due: a component
// that asks again every frame would otherwise keep hundreds of them waiting.
void Runtime::cancelInvoke(const Component* target, std::string_view name) {
    // An empty name matches all calls of the target. Erasing from the middle breaks the heap
    // order, so the heap is rebuilt if anything was removed.
    if (std::erase_if(invokes_, [&](const InvokeEntry& e) {
            return e.target.get() == target && (name.empty() || e.name == name);
        }) > 0)
        std::make_heap(invokes_.begin(), invokes_.end(), InvokeLater{});
}

bool Runtime::isInvoking(const Component* target, std::string_view name) const {
    for (const auto& e : invokes_)
        if (e.target.get() == target && (name.empty() || e.name == name)) return true;
    return false;
}

// Both destroy functions set the flag, so the scan is skipped when nothing was destroyed. Without
// it, calls due far in the future would stay queued for components that are gone.
void Runtime::dropInvokesOfTheDestroyed() {
    if (!destroyedSinceDrop_) return;
    destroyedSinceDrop_ = false;
    if (std::erase_if(invokes_, [](const InvokeEntry& e) {
            const Component* c = e.target.get();
            return !c || c->destroying_;
        }) > 0)
        std::make_heap(invokes_.begin(), invokes_.end(), InvokeLater{});
}

void Runtime::runInvokes() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    const uint64_t limit = invokeSeq_;
    while (!invokes_.empty()) {
        const InvokeEntry& top = invokes_.front();
        if (top.due > time_.time + 1e-9 || top.seq >= limit) break;
        // The entry is taken out of the heap before its method runs, because the method may
        // schedule or cancel calls and so rearrange the vector.
        std::pop_heap(invokes_.begin(), invokes_.end(), InvokeLater{});
        InvokeEntry e = std::move(invokes_.back());
        invokes_.pop_back();
        Component* c = e.target.get();
        if (!c || c->destroying_) continue;
        // The next repeat is queued before the call, so the method can cancel its own repetition.
        // It counts from the due time, not from now, so the rate does not drift: due at 1.0 with a
        // rate of 0.5 and run at 1.02, it is next due at 1.5. Its new sequence number is past the
        // limit, so a late entry catches up by one call per frame.
        if (e.repeat >= 0) {
            double next = e.due + std::max(e.repeat, 0.0f);
            if (next <= e.due) next = time_.time + 1e-6;  // a zero rate repeats once a frame
            invokes_.push_back({next, invokeSeq_++, e.target, e.name, e.method, e.repeat});
            std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater{});
        }
        e.method->call(*c);
    }
}

// --- routines -------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrows the active exception to sort it by type. After this returns, the coroutine goes to
    // its final suspend point, so resumeRoutine() sees it as done and frees it like one that ended
    // normally.
    try {
        throw;
    } catch (const std::exception& ex) {
        log::error(std::string("routine stopped by an exception: ") + ex.what());
    } catch (...) {
        log::error("routine stopped by an unknown exception");
    }
}

// Takes the coroutine frame over from the Routine, so from here on it must be destroyed by hand,
// once. The first stretch, up to the first wait, runs at once inside this call.
void Runtime::startRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner || !owner->gameObject().activeInHierarchy() || owner->destroying_) {
        // Like starting a routine on an inactive object: it never runs.
        h.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(owner), h, 0, 0});
    resumeRoutine(routines_.back());
}

bool Runtime::resumeRoutine(RoutineEntry& entry) {
    // The vector may grow while the routine runs; work on a copy of the handle.
    Routine::Handle h = entry.handle;
    // A routine may start another, and the push_back can then move the vector's storage. The entry
    // is found again by index, as the reference passed in may no longer be valid.
    size_t index = static_cast<size_t>(&entry - routines_.data());
    h.promise().wait = Routine::Wait::None;
    h.resume();
    RoutineEntry& e = routines_[index];
    if (!e.handle) return false;  // stopped while running
    // A finished coroutine stays suspended at its final point, so its frame has to be freed here.
    if (h.done()) {
        h.destroy();
        e.handle = {};
        return false;
    }
    if (h.promise().wait == Routine::Wait::Seconds) {
        // At time 10, a wait of 1 second gives 11. The frame condition comes on top, so a wait of
        // 0 or less still lasts until the next frame.
        e.resumeAt = time_.time + std::max(0.0f, h.promise().seconds);
        e.resumeFrame = time_.frameCount + 1;
    } else {
        // Zero stands for no time condition. The routine then goes on next frame even when a time
        // scale of 0 holds the clock still.
        e.resumeAt = 0;
        e.resumeFrame = time_.frameCount + 1;
    }
    return true;
}

// Only the owner is cleared, not the coroutine destroyed: the caller may be the very routine being
// stopped, and destroying a coroutine while it runs is undefined behaviour.
void Runtime::stopRoutines(const Component* owner) {
    for (auto& e : routines_) {
        if (!e.handle || e.owner.get() != owner) continue;
        e.owner.reset();  // dropped (and its frame freed) by the next routine pass
    }
}

void Runtime::runRoutines() {
    // The count is taken first, so routines started during this pass, which have already run their
    // first stretch, wait for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        // An inactive object loses its routines for good; they do not resume when it is switched
        // on again. The test looks at the object's state in the hierarchy, not at the component's
        // enabled flag.
        if (!owner || owner->destroying_ || !owner->gameObject().activeInHierarchy()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (time_.frameCount < e.resumeFrame) continue;
        if (e.resumeAt > 0 && time_.time + 1e-9 < e.resumeAt) continue;
        // Must stay the last use of e in the loop, since resuming may move the vector's storage.
        resumeRoutine(e);
    }
    // Finished entries are removed only after the loop, as resumeRoutine() relies on indices
    // staying put.
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// --- destruction ----------------------------------------------------------------

void Runtime::scheduleDestroy(GameObject* object, float delay) {
    // A delay that is zero, negative or not finite means the next destruction pass. Even then
    // nothing is destroyed inside this call.
    if (delay > 0 && std::isfinite(delay))
        timedDestroy_.push_back({time_.time + delay, Ref<Object>(object), true});
    else
        pendingDestroy_.emplace_back(object);
}

void Runtime::scheduleDestroy(Component* component, float delay) {
    if (delay > 0 && std::isfinite(delay))
        timedDestroy_.push_back({time_.time + delay, Ref<Object>(component), false});
    else
        pendingDestroy_.emplace_back(component);
}

void Runtime::runDestruction() {
    for (auto& t : timedDestroy_) {
        if (t.due <= time_.time + 1e-9) {
            pendingDestroy_.push_back(t.target);
            // The cleared target marks the entry as spent for the erase below.
            t.target.reset();
        }
    }
    std::erase_if(timedDestroy_, [](const TimedDestroy& t) { return !t.target; });
    // An onDestroy may ask for more destruction. Those requests land in the emptied queue while
    // the batch is walked, and the loop repeats until none are left. An object queued twice is
    // caught by the destroying_ check.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& r : batch) {
            Object* o = r.get();
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyComponentNow(c);
        }
    }
    dropInvokesOfTheDestroyed();
}

void Runtime::destroyNow(GameObject* go) {
    // The flag makes a repeated or nested request for the same object harmless.
    if (!go || go->destroying_) return;
    destroyedSinceDrop_ = true;
    Ref<GameObject> keep(go);
    // Disable the whole tree (onDisable, routines stopped), then onDestroy.
    go->forEachDescendant([](GameObject& g) { g.destroying_ = true; });
    go->forEachDescendant([this](GameObject& g) {
        // Read before the flag is cleared, so that onDisable reaches only components whose object
        // was active until now.
        bool was = g.activeInHierarchy_;
        g.activeInHierarchy_ = false;
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            stopRoutines(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                componentDisabled(c);
                if (was) c->onDisable();
            }
        }
    });
    // A second walk, so that the whole tree has had onDisable before the first onDestroy.
    // Components that never woke get no onDestroy.
    go->forEachDescendant([](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            c->destroying_ = true;
            if (c->awoken_) c->onDestroy();
        }
    });
    // The callbacks above are free to run other code, so the object is checked again before it is
    // touched.
    if (!keep) return;
    // Unlink and free, children first.
    Transform& t = go->transform();
    // A child is unlinked from its parent. A top-level object is in the scene's roots or its
    // templates, and erasing from a list that lacks it does nothing.
    if (t.parent_)
        std::erase(t.parent_->children_, &t);
    else if (go->scene_) {
        std::erase(go->scene_->roots_, go);
        std::erase(go->scene_->templates_, go);
    }
    t.parent_ = nullptr;
    std::vector<GameObject*> doomed;
    go->forEachDescendant([&](GameObject& g) { doomed.push_back(&g); });
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* g = *it;
        // Repeated because a callback above may have listed the component again, and no list may
        // keep a pointer to freed memory.
        for (auto& c : g->components_) componentDisabled(c.get());
        g->transform_->children_.clear();
        auto pos = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
        if (pos != objects_.end()) {
            // Swapping with the last element avoids shifting the rest, at the cost of order:
            // removing B from [A, B, C, D] leaves [A, D, C]. The pop_back is what frees the
            // object.
            std::swap(*pos, objects_.back());
            objects_.pop_back();
        }
    }
    compactLists();
}

void Runtime::destroyComponentNow(Component* c) {
    if (!c || c->destroying_) return;
    destroyedSinceDrop_ = true;
    stopRoutines(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        componentDisabled(c);
        c->onDisable();
    }
    c->destroying_ = true;
    if (c->awoken_) c->onDestroy();
    // Catches a component that its own onDestroy has put back in the lists.
    componentDisabled(c);
    compactLists();
    // Has to come last, as c must not be used once it is removed.
    c->gameObject().removeComponent(c);
}

// --- scenes ---------------------------------------------------------------------

void Runtime::requestSceneLoad(int buildIndex) {
    // Only records the request; applySceneChange() carries it out in a following frame. A later
    // request replaces one still waiting, so the last one wins.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->source = buildList_[static_cast<size_t>(buildIndex)].makeSource();
    pendingLoad_ = std::move(load);
}

AsyncLoad* Runtime::requestSceneLoadAsync(int buildIndex) {
    // The Runtime owns the returned object, and the next asynchronous request replaces it, so a
    // caller must not keep the pointer beyond that.
    lastAsync_ = std::make_unique<AsyncLoad>();
    lastAsync_->buildIndex_ = buildIndex;
    lastAsync_->serial_ = ++asyncLoads_;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return lastAsync_.get();  // never done
    }
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->source = buildList_[static_cast<size_t>(buildIndex)].makeSource();
    load->async = true;
    SceneSource* src = load->source.get();
    // The loader thread holds a plain pointer to the source. It stays valid when the PendingLoad
    // changes hands below, because the source itself does not move.
    load->prepared = std::async(std::launch::async, [src] {
        std::string err;
        bool ok = src->prepare(err);
        return std::make_pair(ok, err);
    });
    pendingLoad_ = std::move(load);
    return lastAsync_.get();
}

void Runtime::applySceneChange() {
    if (!pendingLoad_) return;
    PendingLoad& load = *pendingLoad_;
    if (load.async) {
        // With backgroundLoadFrames set to 3, the load is due on the third call here whether or
        // not the thread has finished, which ties the switch to a frame number instead of loading
        // speed. Otherwise the thread is polled without waiting.
        const bool byFrames = config_.backgroundLoadFrames > 0;
        const bool due = byFrames ? ++load.framesWaited >= config_.backgroundLoadFrames
                                  : load.prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!due) {
            // Progress counts frames waited, not work done: 0.05 per frame, held at 0.85 until the
            // switch is complete.
            if (lastAsync_) lastAsync_->progress_ = std::min(0.85f, lastAsync_->progress_ + 0.05f);
            return;
        }
        auto [ok, err] = load.prepared.get();  // waits for the loader when the load is due by frames
        // Nothing has been unloaded yet, so after a failure the current scene simply goes on.
        if (!ok) {
            lastLoadError_ = err;
            log::error("scene " + std::to_string(load.buildIndex) + " failed to load: " + err);
            pendingLoad_.reset();
            return;
        }
    } else {
        std::string err;
        if (!load.source->prepare(err)) {
            lastLoadError_ = err;
            log::error("scene " + std::to_string(load.buildIndex) + " failed to load: " + err);
            pendingLoad_.reset();
            return;
        }
    }
    // Moved out first, so that a load requested by a callback during the switch is kept as a new
    // request for the next frame.
    std::unique_ptr<PendingLoad> taken = std::move(pendingLoad_);
    bool async = taken->async;
    switchScene(taken->buildIndex, *taken->source);
    if (async && lastAsync_ && lastAsync_->buildIndex_ == taken->buildIndex) {
        lastAsync_->progress_ = 1.0f;
        lastAsync_->done_ = true;
    }
}

void Runtime::unloadActiveScene() {
    // Subsystems are told while the scene's objects still exist.
    for (auto& s : subsystems_) s->sceneWillUnload(*active_);
    while (!active_->roots_.empty()) destroyNow(active_->roots_.back());
    while (!active_->templates_.empty()) destroyNow(active_->templates_.back());
    // Carries out the requests that the onDisable and onDestroy calls above have queued.
    runDestruction();
}

namespace {

// What the old scene freed goes back to the system rather than staying in the
// allocator's free lists: a long session then sits at what its current scene
// needs, not at the high-water mark of the biggest one so far. (Under the
// address sanitizer its quarantine of freed blocks is emptied instead.)
void releaseFreedMemory() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

// The old scene is gone before the new one is built, so the two never share memory but there is no
// way back. If build() reports an error, the partly built scene is still activated and the result
// is false.
bool Runtime::switchScene(int buildIndex, SceneSource& source) {
    unloadActiveScene();
    releaseFreedMemory();
    std::string name = buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())
                           ? buildList_[static_cast<size_t>(buildIndex)].name
                           : "Scene";
    active_ = std::make_unique<Scene>(name, buildIndex);
    building_ = active_.get();
    std::string err;
    bool ok = source.build(*active_, err);
    building_ = nullptr;
    if (!ok) {
        lastLoadError_ = err;
        log::error("scene '" + name + "' built with errors: " + err);
    }
    for (auto& s : subsystems_) s->sceneBuilt(*active_);
    // A new scene's fixed steps start in step with its frames, so that it plays
    // the same whatever ran before it (and for how long).
    time_.fixedTime = time_.time;
    activateScene(*active_);
    return ok;
}

namespace {

// Marks the tree active in the hierarchy without running anything, so that
// every object of a new scene can be found while the first ones wake.
void markActive(GameObject& go, bool parentActive, auto& setFlag) {
    // A child of a switched-off parent is inactive even if its own flag is on, and so is
    // everything below a template.
    bool now = go.activeSelf() && parentActive && !go.isTemplate();
    setFlag(go, now);
    for (Transform* c : go.transform().children()) markActive(c->gameObject(), now, setFlag);
}

}  // namespace

void Runtime::activateScene(Scene& scene) {
    scene.live_ = true;
    auto setFlag = [](GameObject& go, bool active) { go.activeInHierarchy_ = active; };
    for (GameObject* root : scene.roots_) markActive(*root, true, setFlag);
    // Wake in hierarchy order. Index loops: awake may create objects or
    // switch others; an object switched off before its turn never wakes.
    auto wake = [this](GameObject& go, const auto& self) -> void {
        if (!go.activeInHierarchy_) return;
        // The object's state is tested again after each component, since any awake or onEnable may
        // switch it off.
        for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
            Component* c = go.components_[i].get();
            if (c->destroying_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // A disabled component is woken but not enabled. The flag is set before onEnable runs,
            // so that the call is not made twice, and start() is left to runPendingStarts().
            if (c->enabled_ && !c->enableCalled_ && go.activeInHierarchy_) {
                c->enableCalled_ = true;
                componentEnabled(c);
                c->onEnable();
                if (!c->started_) addPendingStart(c);
            }
        }
        const auto& children = go.transform().children();
        for (size_t i = 0; i < children.size(); ++i) self(children[i]->gameObject(), self);
    };
    // Over a copy of the roots: an awake may move its root to the persistent
    // scene (dontDestroyOnLoad), which would shift an index loop past the next
    // root. Roots made by an awake join the live scene awake already.
    std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* go = root.get()) wake(*go, wake);
    for (auto& s : subsystems_) s->sceneActivated(scene);
}

// Switches at once instead of at the next frame. The source is prepared before anything is
// unloaded, so on failure the current scene stays.
bool Runtime::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    auto source = buildList_[static_cast<size_t>(buildIndex)].makeSource();
    std::string err;
    if (!source->prepare(err)) {
        lastLoadError_ = err;
        log::error("scene " + std::to_string(buildIndex) + " failed to load: " + err);
        return false;
    }
    // Drops an older request, which would otherwise replace this scene on the next frame. Requests
    // made during the switch itself are kept.
    pendingLoad_.reset();
    return switchScene(buildIndex, *source);
}

Scene& Runtime::loadSceneNow(std::string name, const std::function<void(Scene&)>& build, int buildIndex) {
    FunctionSceneSource source(build);
    switchScene(buildIndex, source);
    // The name is set after the switch, so the build function and the first awake calls still see
    // the name chosen by switchScene().
    active_->name_ = std::move(name);
    return *active_;
}

// --- application ----------------------------------------------------------------

void Runtime::setApplicationPaused(bool paused) {
    paused_ = paused;
    // Targets are collected before any callback runs, because a callback may create or destroy
    // objects. Those destroyed meanwhile are skipped below.
    std::vector<Ref<Component>> targets;
    forEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components_)
                if (c->awoken_) targets.emplace_back(c.get());
            return true;
        },
        false);
    for (auto& r : targets)
        if (Component* c = r.get()) c->onApplicationPause(paused);
    for (auto& s : subsystems_) s->applicationPause(paused);
}

void Runtime::requestQuit() { quitRequested_ = true; }

void Runtime::shutdown() {
    // Makes repeated calls harmless: subsystems get quit() once.
    if (shutDown_) return;
    shutDown_ = true;
    for (auto& s : subsystems_) s->quit();
}

namespace application {
void quit() { Runtime::current().requestQuit(); }
// Turns false as soon as a quit is requested, even while frames are still running.
bool isPlaying() { return Runtime::exists() && !Runtime::current().quitRequested(); }
}  // namespace application

// --- facades --------------------------------------------------------------------

float Time::deltaTime() {
    // Inside a fixed step this gives the step length, so the same movement code works in update
    // and fixedUpdate.
    auto& t = Runtime::current().timeState();
    return t.inFixedStep ? Runtime::current().config().fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::current().timeState().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Runtime::current().config().fixedDeltaTime; }
float Time::timeScale() { return Runtime::current().timeState().timeScale; }
void Time::setTimeScale(float scale) {
    // A NaN would spoil the game clock for good, and a negative scale would run it backwards. Zero
    // is accepted and stops game time while unscaled time goes on.
    if (!std::isfinite(scale) || scale < 0) {
        log::warning("Time::setTimeScale: refused " + std::to_string(scale));
        return;
    }
    Runtime::current().timeState().timeScale = scale;
}
float Time::time() {
    auto& t = Runtime::current().timeState();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Gives the frame's time even inside a fixed step, where time() gives the step's time.
double Time::timeAsDouble() { return Runtime::current().timeState().time; }
float Time::unscaledTime() { return static_cast<float>(Runtime::current().timeState().unscaledTime); }
int Time::frameCount() { return Runtime::current().timeState().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::current().realtime()); }
bool Time::inFixedStep() { return Runtime::current().timeState().inFixedStep; }

void SceneManager::setBuildList(std::vector<BuildEntry> entries) {
    Runtime::current().buildList() = std::move(entries);
}
int SceneManager::buildCount() { return static_cast<int>(Runtime::current().buildList().size()); }
// Returns null for an index out of range. The pointer leads into the build list itself, so it is
// good only until that list is changed.
const BuildEntry* SceneManager::buildEntry(int i) {
    auto& list = Runtime::current().buildList();
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
void SceneManager::loadScene(int buildIndex) { Runtime::current().requestSceneLoad(buildIndex); }
AsyncLoad* SceneManager::loadSceneAsync(int buildIndex) { return Runtime::current().requestSceneLoadAsync(buildIndex); }
Scene& SceneManager::activeScene() { return Runtime::current().activeScene(); }
const AsyncLoad* SceneManager::backgroundLoad() {
    return Runtime::exists() ? Runtime::current().lastSceneLoadAsync() : nullptr;
}
int SceneManager::activeBuildIndex() { return Runtime::current().activeScene().buildIndex(); }
Scene& SceneManager::persistentScene() { return Runtime::current().persistentScene(); }

}  // namespace engine
