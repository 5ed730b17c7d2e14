// Peak resident memory of the real executable, as the kernel counts it for the
// game's own address space (VmHWM, read every 10 ms while the game runs), in
// the menu and in each gameplay scene:
//   rss_menu_mb              the menu for 5 s of game time;
//   rss_scene2_mb            cop chase level 1 on the road tracks for 10 s, the autopilot driving;
//   rss_scene3_mb            destruction level 1 in the city for 10 s, the same way;
// each as a player's game runs: in its window (SDL's offscreen video driver here), drawn every frame
// at 1280x720 by llvmpipe. NAME_headless_mb is the same run headless, drawing nothing: what the game
// itself holds without the GL driver's copies of its meshes and textures. A scene that is still a
// placeholder prints "NAME waiting for scene N: ..." instead.
//
// Not ru_maxrss: a child started from this process keeps, across its exec, the
// high-water mark of the benchmark's own memory at the spawn, and the
// benchmarks before this one leave that at hundreds of MB.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/e2e/game_run.h"
#include "bench/figures.h"
#include "game/state/game_mode.h"
#include "tests/e2e/game_process.h"

namespace {

using namespace bench::game_run;

struct Visit {
    const char* name;  // of the figure, without _mb
    int scene;
    const char* script;  // what the menu writes for the level, then the load and the stay
};
const Visit kMenu{"rss_menu", game::scene_index::kMenu, "load 1\nwait 5\n"};
const Visit kRoads{"rss_scene2", game::scene_index::kRoads,
                   "pref set ModeDB int 0\npref set LevelSelDB int 1\npref set TutDB int 1\nload 2\nwait 10\n"};
const Visit kCity{"rss_scene3", game::scene_index::kCity,
                  "pref set ModeDB int 3\npref set DesLevelSelDB int 1\npref set DesTutDB int 1\nload 3\nwait 10\n"};

// The high-water mark of the resident memory of process `pid` in kB; 0 once it is gone.
long hwmKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return 0;
}

// Peak MB of one run of `visit`, or a negative value when its scenario failed.
double peakMb(const Visit& visit, bool windowed) {
    ScratchDir dir;
    const std::string script = dir.path() + "/visit.scn";
    std::ofstream(script) << visit.script;
    std::vector<std::string> args{"--autoplay", "--data-dir", dir.path(), "--script", script};
    if (!windowed) args.insert(args.begin(), "--headless");
    e2e::GameProcess game(args);
    if (!game.started()) return -1;
    std::atomic<bool> closed{false};
    std::thread reader([&] {
        game.drain();  // to the end of its output: it is exiting
        closed = true;
    });
    long peakKb = 0;
    while (!closed) {
        peakKb = std::max(peakKb, hwmKb(game.pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    peakKb = std::max(peakKb, hwmKb(game.pid()));
    reader.join();
    if (game.wait() != 0) return -1;
    return static_cast<double>(peakKb) / 1024.0;
}

void peak_memory(benchmark::State& state, const Visit& visit) {
    const std::string name = std::string(visit.name) + "_mb", headless = std::string(visit.name) + "_headless_mb";
    if (skipMissingScene(state, visit.scene, {name, headless})) return;
    // No display and no sound card here: the window is SDL's offscreen one, the audio the null device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (auto _ : state) {
        const double drawn = peakMb(visit, true), bare = peakMb(visit, false);
        if (drawn < 0 || bare < 0) return state.SkipWithError("the scenario of the visit failed");
        bench::figure(name, drawn, "MB");
        bench::figure(headless, bare, "MB");
    }
}
BENCHMARK_CAPTURE(peak_memory, menu, kMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peak_memory, roads, kRoads)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peak_memory, city, kCity)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
