// The frame time of whole levels drawn by llvmpipe, as a player without a GPU
// gets them, at each graphics level:
//   render_frame_llvmpipe_q0_ms .. _q3_ms   cop chase level 3 on the road tracks;
//   render_city_llvmpipe_q0_ms .. _q3_ms    destruction level 2 in the city.
// Each is the median of 240 frames at 1280x720 with the autopilot driving: the
// game's step, the drawing and the wait for the driver to finish it. They run
// in a child process on two cores with two rasteriser threads
// (LP_NUM_THREADS=2), with the render scale fixed at the level's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/e2e/child_run.h"
#include "bench/e2e/game_run.h"
#include "bench/figures.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/state/game_mode.h"

namespace {

using namespace bench::game_run;
using Clock = std::chrono::steady_clock;

struct Level {
    int scene;
    const char* mode;
    int level;
    const char* figure;  // NAME_qN_ms
};
const Level kChase{game::scene_index::kRoads, "chase", 3, "render_frame_llvmpipe"};
const Level kCity{game::scene_index::kCity, "destruction", 2, "render_city_llvmpipe"};

std::string figureName(const Level& l, int q) { return l.figure + std::string("_q") + std::to_string(q) + "_ms"; }

void render_level(benchmark::State& state, const Level& l, const std::string& name) {
    std::vector<std::string> names;
    for (int q = 0; q < engine::quality::kLevelCount; ++q) names.push_back(figureName(l, q));
    if (skipMissingScene(state, l.scene, names)) return;
    if (!bench::inChild(state, name, {.environment = {"LP_NUM_THREADS=2"}, .cores = 2})) return;
    for (auto _ : state) {
        for (int q = 0; q < engine::quality::kLevelCount; ++q) {
            GameRun run({.drawEveryFrame = true, .graphicsLevel = q});
            std::string why;
            if (!run.error().empty() || !run.openMenu() || !run.startLevel(l.mode, l.level, nullptr, &why))
                return state.SkipWithError(("the level did not start: " + run.error() + why).c_str());
            auto* renderer = run.runtime().subsystem<engine::render::Renderer>();
            if (!renderer) return state.SkipWithError("no offscreen renderer here");
            engine::quality::setLevel(q);
            engine::quality::setDynamicResolution(false);
            for (int k = 0; k < 30; ++k) run.frame();
            renderer->finish();
            std::vector<double> ms;
            for (int k = 0; k < 240; ++k) {
                const auto t0 = Clock::now();
                run.frame();
                renderer->finish();
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
            bench::figure(names[static_cast<size_t>(q)], ms[ms.size() / 2], "ms");
        }
    }
}

void render_level_chase(benchmark::State& state) { render_level(state, kChase, "render_level_chase"); }
void render_level_city(benchmark::State& state) { render_level(state, kCity, "render_level_city"); }
BENCHMARK(render_level_chase)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(render_level_city)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
