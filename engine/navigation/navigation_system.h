#pragma once
// The navigation subsystem: builds the scene's navigation mesh from its static
// geometry and moves every enabled NavMeshAgent with one crowd update per fixed
// step.
//
// Which geometry counts: every enabled, solid (non-trigger) collider on an
// active object with no Rigidbody on it or above it, whose object is on one of
// `walkableLayers` or lies below a NavMeshSurface. Below a NavMeshObstacle such
// geometry blocks agents but is never walked on (roofs, barriers). Boxes,
// spheres, capsules and cylinders go in as boxes, MeshColliders as their
// triangles, HeightfieldColliders as their grid. Near-flat faces are walkable
// whichever way they are wound: an agent can only ever stand on top of solid.
//
// The mesh is built at the first fixed step or query after a scene goes live
// (so that start() may still switch content on and off), and kept in memory and
// on disk under a hash of that geometry and the build settings; a scene whose
// geometry did not change loads its mesh instead of building it.
//
// Install it before the physics subsystem so that bodies of agents move in the
// same step: navigation::install(runtime).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class NavMeshAgent;

struct NavMeshBuildSettings {
    // Voxel size; the radius and heights below are rounded to it.
    float cellSize = 0.5f;
    float cellHeight = 0.1f;  // the surface is within half of it of the geometry
    // The mesh keeps this far from walls; all agents share it (cars are about 1 m).
    float agentRadius = 1.0f;
    float agentHeight = 2.0f;
    float maxClimb = 0.6f;
    float maxSlope = 40.0f;  // degrees
    // Cells along a tile's side; larger scenes get larger tiles to fit the mesh.
    int tileSize = 128;
    // Islands smaller than this many square metres are dropped.
    float minRegionArea = 16.0f;
    uint32_t walkableLayers = 0xFFFFFFFFu;
};

struct NavigationConfig {
    NavMeshBuildSettings build;
    // Directory for built meshes (created when missing); empty keeps them in memory only.
    std::string cacheDirectory;
    // Built meshes kept on disk; the least recently written beyond this are removed.
    int maxCacheFiles = 16;
    // Agents the crowd holds before it grows.
    int initialCrowdCapacity = 64;
    // Threads for building tiles; 0 picks from the hardware.
    int buildThreads = 0;
};

enum class NavMeshSource { None, Built, Memory, Disk };

struct NavMeshInfo {
    NavMeshSource source = NavMeshSource::None;
    uint64_t hash = 0;
    int tiles = 0;
    int polygons = 0;
    int triangles = 0;   // input triangles
    double seconds = 0;  // time to build or load
};

class NavigationSystem : public Subsystem {
public:
    explicit NavigationSystem(NavigationConfig config = {});
    ~NavigationSystem() override;

    // The system of the current runtime, or null.
    static NavigationSystem* current();

    const char* name() const override { return "navigation"; }
    void fixedStep(float dt) override;
    void sceneWillUnload(Scene&) override;
    void sceneActivated(Scene&) override;

    const NavigationConfig& config() const;
    // Takes effect at the next build.
    void setConfig(NavigationConfig config);

    // Builds (or loads) the mesh of the active scene now and places its agents.
    bool rebuild();
    // Builds the mesh if the scene asked for one and it is not there yet.
    bool ensureMesh();
    bool hasMesh() const;
    const NavMeshInfo& info() const;

    // Queries on the mesh, which they build if it is due (false without one, or
    // when nothing is in reach).
    bool nearestPoint(Vec3 point, Vec3 halfExtents, Vec3* onMesh);
    // The nearest point on the mesh, however far it is.
    bool snapToMesh(Vec3 point, Vec3* onMesh);
    // Corners of the shortest path; `complete` is false when the end is not reachable
    // and the path stops at the nearest reachable point.
    bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners, bool* complete = nullptr);

    // --- used by NavMeshAgent ----------------------------------------------------
    void addAgent(NavMeshAgent* agent);
    void removeAgent(NavMeshAgent* agent);
    bool agentDestinationChanged(NavMeshAgent* agent);
    void agentStopped(NavMeshAgent* agent);
    void agentResumed(NavMeshAgent* agent);
    void agentWarped(NavMeshAgent* agent);
    bool agentHasPath(const NavMeshAgent* agent) const;
    float agentRemainingDistance(const NavMeshAgent* agent) const;
    size_t agentCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

namespace navigation {
// Adds the navigation subsystem to the runtime unless it has one; returns it.
NavigationSystem& install(Runtime& runtime, NavigationConfig config = {});
}  // namespace navigation

}  // namespace engine
