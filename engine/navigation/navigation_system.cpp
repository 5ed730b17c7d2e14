/*
 * Owns the scene's navigation mesh and the crowd of agents that moves on it. Activating a scene
 * only marks a mesh as wanted; the next fixed step or query builds it through ensureMesh(). A
 * build collects the geometry, hashes it and takes the mesh data from memory, from disk or from
 * the builder, in that order. The crowd works on a plain pointer to the mesh, so it is detached
 * before the mesh is released and attached again once a new one is ready.
 */
#include "engine/navigation/navigation_system.h"

#include <chrono>
#include <cstdio>
#include <deque>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/navigation/agent_crowd.h"
#include "engine/navigation/nav_cache.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_markers.h"

namespace engine {
namespace {

// Meshes of recent scenes kept in memory, so that a level restart loads at once.
constexpr size_t kMemoryCacheSize = 4;

// The data is shared, so an entry can drop out of the cache while a caller still uses its mesh.
struct CachedMesh {
    uint64_t hash;
    std::shared_ptr<const NavMeshData> data;
};

}  // namespace

// Member order matters: config comes before crowd, whose constructor reads the capacity from it,
// and mesh comes before crowd, so that the crowd is destroyed while the mesh it points to still
// exists.
struct NavigationSystem::Impl {
    NavigationConfig config;
    std::unique_ptr<NavMesh> mesh;
    AgentCrowd crowd;
    NavMeshInfo info;
    std::deque<CachedMesh> memory;
    bool wanted = false;  // a scene went live and has no mesh yet

    explicit Impl(NavigationConfig c) : config(std::move(c)), crowd(config.initialCrowdCapacity) {}

    // A hit moves to the front, which keeps the list in order of last use: asking for C in A, B, C
    // leaves C, A, B. The entry is copied first because erase() invalidates the iterator, and the
    // loop is left at once for the same reason.
    std::shared_ptr<const NavMeshData> fromMemory(uint64_t hash) {
        for (auto it = memory.begin(); it != memory.end(); ++it) {
            if (it->hash != hash) continue;
            CachedMesh hit = *it;
            memory.erase(it);
            memory.push_front(hit);
            return hit.data;
        }
        return nullptr;
    }
    // Expects a hash that fromMemory() just missed, as it does not look for duplicates. A fifth
    // mesh pushes out the one unused for longest.
    void remember(uint64_t hash, std::shared_ptr<const NavMeshData> data) {
        memory.push_front({hash, std::move(data)});
        while (memory.size() > kMemoryCacheSize) memory.pop_back();
    }

    std::shared_ptr<const NavMeshData> obtain(const Scene& scene, const NavGeometry& g, uint64_t hash) {
        if (auto hit = fromMemory(hash)) {
            info.source = NavMeshSource::Memory;
            return hit;
        }
        const bool onDisk = !config.cacheDirectory.empty();
        const std::string path = onDisk ? navMeshCachePath(config.cacheDirectory, hash) : std::string();
        auto data = std::make_shared<NavMeshData>();
        std::string error;
        if (onDisk && loadNavMesh(path, hash, data.get(), &error)) {
            info.source = NavMeshSource::Disk;
        } else {
            // The reason is matched by its exact text: "no file" is the normal case for new
            // geometry and stays quiet, while other reasons are logged before the mesh is built
            // afresh.
            if (onDisk && error != "no file") log::warning("navigation: " + error + "; building it again");
            if (!buildNavMesh(g, config.build, config.buildThreads, data.get(), &error)) {
                log::info("navigation: scene '" + scene.name() + "' has no navigation mesh: " + error);
                return nullptr;
            }
            if (!error.empty()) log::warning("navigation: scene '" + scene.name() + "': " + error);
            info.source = NavMeshSource::Built;
            if (onDisk) {
                // Pruning follows a successful write, the only time a file may have been added. A
                // failed write costs just a warning, because the mesh in memory is good to use.
                if (saveNavMesh(path, hash, *data, &error))
                    pruneNavMeshCache(config.cacheDirectory, config.maxCacheFiles);
                else
                    log::warning("navigation: " + error);
            }
        }
        // Reached for loaded and built data alike, so the next request for this hash needs neither
        // the disk nor the builder.
        remember(hash, data);
        return data;
    }

    bool build(const Scene& scene) {
        const auto t0 = std::chrono::steady_clock::now();
        // The order matters: the crowd lets go of the old mesh before it is destroyed. Clearing
        // info as well means that a failed build does not report the previous scene's numbers.
        crowd.setMesh(nullptr);
        mesh.reset();
        info = {};
        const NavGeometry g = collectNavGeometry(scene, config.build.walkableLayers);
        info.triangles = static_cast<int>(g.triangleCount());
        if (g.empty()) return false;
        info.hash = navMeshHash(g, config.build);
        auto data = obtain(scene, g, info.hash);
        if (!data) return false;
        auto m = std::make_unique<NavMesh>();
        std::string error;
        if (!m->init(*data, &error)) {
            log::error("navigation: scene '" + scene.name() + "': " + error);
            // obtain() has already recorded where the data came from, but no mesh is in use after
            // this failure.
            info.source = NavMeshSource::None;
            return false;
        }
        mesh = std::move(m);
        info.tiles = mesh->tileCount();
        info.polygons = data->polygons;
        info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Last, when the mesh is set up and owned by this object. The time above is taken before
        // this, so it leaves out what the crowd does with the new mesh.
        crowd.setMesh(mesh.get());
        char line[200];
        // A long scene name is cut to fit: snprintf writes at most 199 characters and the
        // terminating zero.
        std::snprintf(line, sizeof line, "navigation: scene '%s': %d polygons in %d tiles, %s in %.3f s",
                      scene.name().c_str(), info.polygons, info.tiles,
                      info.source == NavMeshSource::Built ? "built" : "loaded", info.seconds);
        log::info(line);
        return true;
    }
};

NavigationSystem::NavigationSystem(NavigationConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<NavigationSystem>() : nullptr;
}

const NavigationConfig& NavigationSystem::config() const { return impl_->config; }
// Leaves the current mesh alone. The crowd took its initial capacity in the constructor, so a new
// value for that has no effect here.
void NavigationSystem::setConfig(NavigationConfig config) { impl_->config = std::move(config); }

// The mesh comes first, so agents can move in the very step that builds it. The crowd is stepped
// even when there is none.
void NavigationSystem::fixedStep(float dt) {
    ensureMesh();
    impl_->crowd.step(dt);
}

void NavigationSystem::sceneWillUnload(Scene&) {
    impl_->crowd.setMesh(nullptr);
    impl_->mesh.reset();
    impl_->info = {};
    // Keeps a query made between unloading and the next activation from building a mesh for the
    // scene that is going away.
    impl_->wanted = false;
}

void NavigationSystem::sceneActivated(Scene&) {
    impl_->crowd.setMesh(nullptr);
    impl_->mesh.reset();
    impl_->wanted = true;
}

bool NavigationSystem::rebuild() {
    // Cleared before the build, so a scene that yields no mesh is tried once and not again at
    // every fixed step. Another try takes a new activation or a direct call to rebuild().
    impl_->wanted = false;
    // Agents enabled before this system was installed join now.
    for (NavMeshAgent* a : findObjectsOfType<NavMeshAgent>())
        if (a->isActiveAndEnabled()) impl_->crowd.add(a);
    return impl_->build(Runtime::current().activeScene());
}

bool NavigationSystem::ensureMesh() {
    if (impl_->mesh) return true;
    return impl_->wanted && rebuild();
}

bool NavigationSystem::hasMesh() const { return impl_->mesh != nullptr; }
const NavMeshInfo& NavigationSystem::info() const { return impl_->info; }

// ensureMesh() has to stand first: it may create the mesh, and when it fails the null pointer is
// not touched.
bool NavigationSystem::nearestPoint(Vec3 point, Vec3 halfExtents, Vec3* onMesh) {
    return ensureMesh() && impl_->mesh->nearest(point, halfExtents, onMesh);
}

bool NavigationSystem::snapToMesh(Vec3 point, Vec3* onMesh) { return ensureMesh() && impl_->mesh->snap(point, onMesh); }

bool NavigationSystem::findPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners, bool* complete) {
    // Set here as well because without a mesh the inner findPath(), which also clears it, does not
    // run.
    if (complete) *complete = false;
    return ensureMesh() && impl_->mesh->findPath(from, to, corners, complete);
}

void NavigationSystem::addAgent(NavMeshAgent* agent) { impl_->crowd.add(agent); }
void NavigationSystem::removeAgent(NavMeshAgent* agent) { impl_->crowd.remove(agent); }
bool NavigationSystem::agentDestinationChanged(NavMeshAgent* agent) { return impl_->crowd.destinationChanged(agent); }
void NavigationSystem::agentStopped(NavMeshAgent* agent) { impl_->crowd.stopped(agent); }
void NavigationSystem::agentResumed(NavMeshAgent* agent) { impl_->crowd.resumed(agent); }
void NavigationSystem::agentWarped(NavMeshAgent* agent) { impl_->crowd.warped(agent); }
bool NavigationSystem::agentHasPath(const NavMeshAgent* agent) const { return impl_->crowd.hasPath(agent); }
float NavigationSystem::agentRemainingDistance(const NavMeshAgent* agent) const {
    return impl_->crowd.remainingDistance(agent);
}
size_t NavigationSystem::agentCount() const { return impl_->crowd.size(); }

namespace navigation {
NavigationSystem& install(Runtime& runtime, NavigationConfig config) {
    // A second install returns the existing system and ignores the config passed in; setConfig()
    // changes it afterwards.
    if (auto* nav = runtime.subsystem<NavigationSystem>()) return *nav;
    return runtime.addSubsystem<NavigationSystem>(std::move(config));
}
}  // namespace navigation

// The markers have no fields to register; the geometry walk only asks whether an object has one.
PURSUIT_COMPONENT(NavMeshSurface) {}
PURSUIT_COMPONENT(NavMeshObstacle) {}

}  // namespace engine
