// Loading a gameplay scene as the game loads it: the scene file read and made,
// the level's roads, ground and scenery built, its navigation mesh taken from
// the cache (warmed by an untimed load first), and the first frame drawn
// offscreen at 1280x720.
//   scene2_load_ms   the road tracks: the slowest of the four tracks, in milliseconds;
//   scene3_load_ms   the city, for destruction level 1.
// A scene that is still a placeholder prints "NAME waiting for scene N: ..." instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/e2e/game_run.h"
#include "bench/figures.h"
#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/scene/build_list.h"
#include "game/state/game_mode.h"
#include "game/state/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the menu writes before it loads a level: the mode and the level of it.
struct LevelKeys {
    int scene;
    int mode;
    const char* levelKey;
    int level;
};

// One load of `level`: milliseconds from the load to the end of the first frame.
double loadMs(const LevelKeys& level, const std::string& cache, std::string& error) {
    engine::Runtime rt;
    engine::ScopedPrefsStore prefs;
    engine::PhysicsWorld::get();
    engine::NavigationConfig nav;
    nav.cacheDirectory = cache;
    engine::navigation::install(rt, nav);
    auto surface = engine::render::openOffscreen(1280, 720, false, error);
    if (!surface) return -1;
    auto& renderer = rt.addSubsystem<engine::render::Renderer>(std::move(surface));
    renderer.setDrawEveryFrame(true);
    auto list = engine::loadBuildList(engine::assets::file("scenes/build.json"));
    if (!list.ok()) return error = list.error, -1;
    engine::SceneManager::setBuildList(std::move(list.entries));
    engine::Prefs::setInt(game::keys::ModeDB, level.mode);
    engine::Prefs::setInt(level.levelKey, level.level);
    const auto start = Clock::now();
    if (!rt.loadSceneNow(level.scene)) return error = "scene " + std::to_string(level.scene) + " did not load", -1;
    rt.frame(1.0f / 60);
    renderer.finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The slowest of `levels`, each loaded twice (the first warms the cache).
void sceneLoad(benchmark::State& state, int scene, std::vector<LevelKeys> levels) {
    const std::string name = "scene" + std::to_string(scene) + "_load_ms";
    engine::assets::setRoot(PURSUIT_SOURCE_DIR "/assets");
    if (bench::game_run::skipMissingScene(state, scene, {name})) return;
    const std::string cache = std::filesystem::temp_directory_path().string() + "/pursuit-bench-navmesh";
    std::string error;
    double worst = 0;
    for (auto _ : state) {
        for (const LevelKeys& level : levels) {
            if (loadMs(level, cache, error) < 0) return state.SkipWithError(error.c_str());  // warms the cache
            worst = std::max(worst, loadMs(level, cache, error));
        }
    }
    bench::figure(name, worst, "ms");
}
LevelKeys chase(int level) { return {game::scene_index::kRoads, game::mode::kCopChase, game::keys::LevelSelDB, level}; }
// Cop chase levels 1, 2, 5 and 6 are on Track01, Track02, Track04 and the off-road track.
BENCHMARK_CAPTURE(sceneLoad, roads, game::scene_index::kRoads, {chase(1), chase(2), chase(5), chase(6)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneLoad, city, game::scene_index::kCity,
                  {{game::scene_index::kCity, game::mode::kDestruction, game::keys::DesLevelSelDB, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
