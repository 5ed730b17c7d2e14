// The renderer on a city of about 3,000 objects seen at 1280x720:
//   render_cpu_q0_ms, render_cpu_q3_ms    CPU time to build and submit one frame, measured in a child process
//                                         whose Mesa discards the drawing (GALLIUM_NOOP), so only the engine's
//                                         and the driver's own work count;
//   render_frame_llvmpipe_q0_ms, _q3_ms   the whole frame, drawing included, under llvmpipe on two threads.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "bench/figures.h"
#include "bench/render_city.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

// POSIX leaves this declaration to the program. render_cpu copies the list for its child process.
extern char** environ;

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

// Plays two roles, chosen by GALLIUM_NOOP. The variable has to be in the environment before the
// driver starts, so the parent runs the same program again with it set and passes on the figures
// the child prints.
void render_cpu(benchmark::State& state) {
    if (std::getenv("GALLIUM_NOOP")) {
        // The child: measure and print the figures.
        CityView view;
        std::string error;
        if (!view.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (auto _ : state) {
            for (int q : {0, 3}) {
                quality::setLevel(q);
                // One untimed frame after the level change keeps one-off work for the new level
                // out of the samples.
                view.renderer->drawFrame();
                view.renderer->finish();
                double ms = median(15, [&] {
                    double t0 = threadCpuMs();
                    // The clock is read again before finish, so the sample covers building and
                    // submitting. The finish after it keeps work left from this frame out of the
                    // next sample.
                    view.renderer->drawFrame();
                    double t = threadCpuMs() - t0;
                    view.renderer->finish();
                    return t;
                });
                bench::figure(q == 0 ? "render_cpu_q0_ms" : "render_cpu_q3_ms", ms, "ms");
            }
        }
        bench::figure("render_city_objects", view.objects, "objects");
        return;
    }
    // The parent: run this benchmark again in a child with the drawing discarded.
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, so what it prints arrives at
        // out[0].
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env{"GALLIUM_NOOP=1"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "GALLIUM_NOOP=", 13) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        // The pointers are taken only once env is complete, because a growing vector may move its
        // strings and leave earlier pointers dangling.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The library appends "/iterations:1" to the name of a benchmark with a fixed count, which
        // is why the filter ends in a slash.
        std::string self = "/proc/self/exe", filter = "--benchmark_filter=^render_cpu/";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own copy of the write end, or the read loop below would never
        // see the end of the data.
        close(out[1]);
        std::string text;
        char buf[512];
        // The pipe is drained before waitpid. In the other order a child that filled the pipe
        // would block on writing while the parent waited for it to exit.
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        // When the spawn failed there is no child to wait for.
        if (rc == 0) waitpid(pid, &status, 0);
        std::istringstream lines(text);
        std::string name, unit;
        double value = 0;
        // Takes words in threes and stops at the first group whose second word is not a number.
        while (lines >> name >> value >> unit)
            if (name.starts_with("render_")) bench::figure(name, value, unit);
    }
}

void render_frame_llvmpipe(benchmark::State& state) {
    // Two rasteriser threads, read when the first EGL display starts.
    setenv("LP_NUM_THREADS", "2", 1);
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
                // Here finish lies inside the timed span, unlike in render_cpu, so the drawing
                // itself is counted.
                double t0 = wallMs();
                view.renderer->drawFrame();
                view.renderer->finish();
                return wallMs() - t0;
            });
            bench::figure(q == 0 ? "render_frame_llvmpipe_q0_ms" : "render_frame_llvmpipe_q3_ms", ms, "ms");
        }
    }
    // The level outlives this view, so it is put back from 3 for whatever runs next in the
    // process.
    quality::setLevel(0);
}

}  // namespace

BENCHMARK(render_cpu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(render_frame_llvmpipe)->Iterations(1)->Unit(benchmark::kMillisecond);
