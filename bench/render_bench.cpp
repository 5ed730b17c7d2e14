// The renderer on a city of about 3,000 objects seen at 1280x720:
//   render_cpu_q0_ms, render_cpu_q3_ms    CPU time to build and submit one frame, measured in a child process
//                                         whose Mesa discards the drawing (GALLIUM_NOOP), so only the engine's
//                                         and the driver's own work count;
//   render_gencity_llvmpipe_q0_ms, _q3_ms the whole frame, drawing included, under llvmpipe on two threads
//                                         and two cores.
// (The frame times of the game's own levels are in e2e/render_level_bench.cpp.)

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/e2e/child_run.h"
#include "bench/figures.h"
#include "bench/render_city.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace {

using namespace engine;

// Counts only the time the calling thread spends on a processor, in milliseconds. Waiting, and
// work done by other threads, are left out.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Elapsed time in milliseconds. Unlike threadCpuMs it includes waiting for other threads, and the
// monotonic clock is not moved by changes to the system time.
double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Holds the runtime with the city loaded. The renderer pointer is borrowed from rt and stays null
// until open has got its surface.
struct CityView {
    Runtime rt;
    render::Renderer* renderer = nullptr;
    int objects = 0;

    bool open(std::string& error) {
        auto surface = render::openOffscreen(1280, 720, false, error);
        if (!surface) return false;
        renderer = &rt.addSubsystem<render::Renderer>(std::move(surface));
        rt.loadSceneNow("City", [&](Scene&) {
            bench::city::Builder b(bench::city::Look::Day);
            b.environment();
            // Seven blocks a side give 3,223 renderers: 49 blocks of 53, 112 road pieces, 64
            // junctions, 448 zebra stripes, the ring and the terrain.
            b.city(7);
            bench::city::cityCamera();
            // The builder and its counts end with this lambda, so the number is copied out.
            objects = b.stats.renderers;
        });
        rt.frame(1.0f / 60);
        return true;
    }
};

// Median of per-frame costs at one quality level.
template <class Measure>
double median(int frames, Measure measure) {
    // Needs at least one frame, since an empty vector has no middle element. With the odd counts
    // used here, 15 and 9, the index is the exact middle.
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) t.push_back(measure());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void render_cpu(benchmark::State& state) {
    // Measured in a child whose Mesa discards the drawing.
    if (!bench::inChild(state, "render_cpu", {.environment = {"GALLIUM_NOOP=1"}})) return;
    CityView view;
    std::string error;
    if (!view.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        for (int q : {0, 3}) {
            quality::setLevel(q);
            view.renderer->drawFrame();
            view.renderer->finish();
            double ms = median(15, [&] {
                double t0 = threadCpuMs();
                view.renderer->drawFrame();
                double t = threadCpuMs() - t0;
                view.renderer->finish();
                return t;
            });
            bench::figure(q == 0 ? "render_cpu_q0_ms" : "render_cpu_q3_ms", ms, "ms");
        }
    }
    bench::figure("render_city_objects", view.objects, "objects");
}

void render_gencity_llvmpipe(benchmark::State& state) {
    if (!bench::inChild(state, "render_gencity_llvmpipe", {.environment = {"LP_NUM_THREADS=2"}, .cores = 2})) return;
    CityView view;
    std::string error;
    if (!view.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        for (int q : {0, 3}) {
            quality::setLevel(q);
            view.renderer->drawFrame();
            view.renderer->finish();
            double ms = median(9, [&] {
                double t0 = wallMs();
                view.renderer->drawFrame();
                view.renderer->finish();
                return wallMs() - t0;
            });
            bench::figure(q == 0 ? "render_gencity_llvmpipe_q0_ms" : "render_gencity_llvmpipe_q3_ms", ms, "ms");
        }
    }
    quality::setLevel(0);
}

}  // namespace

BENCHMARK(render_cpu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(render_gencity_llvmpipe)->Iterations(1)->Unit(benchmark::kMillisecond);
