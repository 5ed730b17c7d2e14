// Start-up of the real executable, headless: milliseconds from the spawn to
// the first menu frame and to the first frame after it (the menu answers
// input from there), and the peak resident memory once the menu runs. Each
// figure is printed only when the game reaches its menu within 20 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/figures.h"
#include "tests/e2e/game_process.h"  // the real executable as a child process

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident set of a process, in MB (VmHWM of /proc/PID/status).
double peakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

void startup_to_menu(benchmark::State& state) {
    char dir[] = "/tmp/pursuit-bench-XXXXXX";
    if (!mkdtemp(dir)) return state.SkipWithError("no scratch directory");
    double menuMs = 0, interactiveMs = 0, rss = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        e2e::GameProcess game({"--headless", "--report-frames", "--data-dir", dir, "--quit-after", "20"});
        int menuFrame = -1;
        while (auto line = game.readLine(std::chrono::seconds(25))) {
            int frame = 0, scene = -1;
            if (std::sscanf(line->c_str(), "frame %d scene %d", &frame, &scene) != 2) continue;
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (scene == 1 && menuFrame < 0) {
                menuFrame = frame;
                menuMs += ms;
            } else if (menuFrame > 0 && frame == menuFrame + 1) {
                interactiveMs += ms;
            } else if (menuFrame > 0 && frame == menuFrame + 30) {
                rss += peakRssMb(game.pid());
                break;
            }
        }
        game.killHard();
        if (menuFrame < 0)
            return state.SkipWithError("the game did not reach its menu (no start-up scene that loads it)");
        ++runs;
    }
    if (runs == 0) return;
    bench::figure("startup_menu_ms", menuMs / runs, "ms");
    bench::figure("startup_interactive_ms", interactiveMs / runs, "ms");
    bench::figure("rss_menu_mb", rss / runs, "MB");
}
BENCHMARK(startup_to_menu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
