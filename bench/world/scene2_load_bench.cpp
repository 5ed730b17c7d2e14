// Loading the road-track scene (build index 2) as the game loads it, on each of
// its four tracks: the scene file read and made, the track's roads, ground and
// scenery built, its navigation mesh taken from the cache (warmed by an untimed
// load first), and the first frame drawn offscreen at 1280x720.
//   scene2_load_ms   the slowest of the four tracks, in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/figures.h"
#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/scene/build_list.h"
#include "game/state/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// One run of cop chase level `level`: milliseconds from the load to the end of the first frame.
double loadMs(int level, const std::string& cache, std::string& error) {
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
    engine::Prefs::setInt(game::keys::ModeDB, 0);
    engine::Prefs::setInt(game::keys::LevelSelDB, level);
    const auto start = Clock::now();
    if (!rt.loadSceneNow(2)) return error = "scene 2 did not load", -1;
    rt.frame(1.0f / 60);
    renderer.finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void scene2_load(benchmark::State& state) {
    engine::assets::setRoot(PURSUIT_SOURCE_DIR "/assets");
    const std::string cache = std::filesystem::temp_directory_path().string() + "/pursuit-bench-navmesh";
    std::string error;
    double worst = 0;
    for (auto _ : state) {
        // Level 1, 2, 5 and 6 are on Track01, Track02, Track04 and the off-road track.
        for (int level : {1, 2, 5, 6}) {
            if (loadMs(level, cache, error) < 0) return state.SkipWithError(error.c_str());  // warms the cache
            worst = std::max(worst, loadMs(level, cache, error));
        }
    }
    bench::figure("scene2_load_ms", worst, "ms");
}
BENCHMARK(scene2_load)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
