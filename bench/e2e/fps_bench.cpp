// Frames a second of a level drawn offscreen at 1280x720 by llvmpipe on two
// threads and two cores (in a child process), as the game runs it with the
// autopilot driving:
//   fps_llvmpipe_q0, fps_llvmpipe_q3   cop chase level 1 on the road tracks at graphics level 0 and 3;
//   city_fps_llvmpipe_q0               destruction level 1 in the city at graphics level 0.
// A scene that is still a placeholder prints "NAME waiting for scene N: ..." instead.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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

struct View {
    const char* name;  // of the benchmark: fps/NAME
    int scene;
    const char* mode;         // level 1 of it
    const char* figure;       // NAME_qN
    std::vector<int> levels;  // graphics levels
};
const View kRoads{"roads", game::scene_index::kRoads, "chase", "fps_llvmpipe", {0, 3}};
const View kCity{"city", game::scene_index::kCity, "destruction", "city_fps_llvmpipe", {0}};

void fps(benchmark::State& state, const View& view) {
    std::vector<std::string> names;
    for (int q : view.levels) names.push_back(view.figure + std::string("_q") + std::to_string(q));
    if (skipMissingScene(state, view.scene, names)) return;
    if (!bench::inChild(state, std::string("fps/") + view.name, {.environment = {"LP_NUM_THREADS=2"}, .cores = 2}))
        return;
    for (auto _ : state) {
        for (size_t i = 0; i < view.levels.size(); ++i) {
            GameRun run({.drawEveryFrame = true, .graphicsLevel = view.levels[i]});
            std::string why;
            if (!run.error().empty() || !run.openMenu() || !run.startLevel(view.mode, 1, nullptr, &why))
                return state.SkipWithError(("the level did not start: " + run.error() + why).c_str());
            auto* renderer = run.runtime().subsystem<engine::render::Renderer>();
            if (!renderer) return state.SkipWithError("no offscreen renderer here");
            engine::quality::setDynamicResolution(false);  // the level's own resolution
            for (int k = 0; k < 30; ++k) run.frame();
            // At most 240 frames and about 8 s: the high level draws a few frames a second here.
            renderer->finish();
            const auto t0 = Clock::now();
            int frames = 0;
            double seconds = 0;
            while (frames < 240 && seconds < 8) {
                run.frame();
                ++frames;
                if (frames % 10 == 0) renderer->finish();  // the clock sees the frames drawn, not queued
                seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            }
            renderer->finish();
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            bench::figure(names[i], frames / seconds, "fps");
        }
    }
}
BENCHMARK_CAPTURE(fps, roads, kRoads)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fps, city, kCity)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
