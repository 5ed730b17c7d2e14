// Start-up of the real executable, headless, as the clock paces it:
//   startup_menu_ms         from the spawn to the first frame of the menu scene; this holds the
//                           company splash, which the start-up scene shows for 1.0 s by design;
//   startup_interactive_ms  to the frame after that one, from which the menu answers input;
//   startup_first_frame_ms  to the first frame of the start-up scene (what the process itself costs);
//   startup_menu_load_ms    from the last frame of the start-up scene to the first of the menu (the
//                           menu's load).
// The mean of three starts on one data directory (the first run's save data is there from then
// on, as for a player). Each figure is printed only when the game reaches its menu within 20 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/e2e/game_run.h"
#include "bench/figures.h"
#include "game/state/game_mode.h"
#include "tests/e2e/game_process.h"  // the real executable as a child process

namespace {

using Clock = std::chrono::steady_clock;

void startup_to_menu(benchmark::State& state) {
    bench::game_run::ScratchDir dir;
    if (dir.path().empty()) return state.SkipWithError("no scratch directory");
    double menuMs = 0, interactiveMs = 0, firstMs = 0, loadMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        e2e::GameProcess game({"--headless", "--report-frames", "--data-dir", dir.path(), "--quit-after", "20"});
        int menuFrame = -1;
        double first = -1, lastSplash = 0, menu = 0;
        while (auto line = game.readLine(std::chrono::seconds(25))) {
            int frame = 0, scene = -1;
            if (std::sscanf(line->c_str(), "frame %d scene %d", &frame, &scene) != 2) continue;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (first < 0) first = ms;
            if (scene == 0) lastSplash = ms;
            if (scene == game::scene_index::kMenu && menuFrame < 0) {
                menuFrame = frame;
                menu = ms;
            } else if (menuFrame > 0 && frame == menuFrame + 1) {
                menuMs += menu;
                interactiveMs += ms;
                firstMs += first;
                loadMs += menu - lastSplash;
                break;
            }
        }
        game.killHard();
        if (menuFrame < 0) return state.SkipWithError("the game did not reach its menu");
        ++runs;
    }
    if (runs == 0) return;
    bench::figure("startup_menu_ms", menuMs / runs, "ms");
    bench::figure("startup_interactive_ms", interactiveMs / runs, "ms");
    bench::figure("startup_first_frame_ms", firstMs / runs, "ms");
    bench::figure("startup_menu_load_ms", loadMs / runs, "ms");
}
BENCHMARK(startup_to_menu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
