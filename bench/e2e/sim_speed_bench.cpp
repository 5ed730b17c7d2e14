// How fast the game simulates a chase, headless on one core:
//   sim_speed_chase        game seconds a wall-clock second of cop chase level 1 on the road tracks,
//                          traffic and all, with the autopilot driving: the game as the executable
//                          sets it up (app::GameSession), drawing nothing;
//   sim_speed_bare         the same for the physics step benchmark's street scene written directly
//                          on Bullet and Detour (a player car, a criminal, thirty traffic cars and a
//                          hundred loose boxes), stepped at the game's fixed step;
//   sim_speed_bare_ratio   sim_speed_bare / sim_speed_chase: what the engine and the game cost over
//                          the bare libraries;
//   sim_speed_chase_bodies, sim_speed_chase_agents   what the chase level holds, to compare the two.
// The process keeps to the core it started on while it measures, so threads it starts stay there too.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <string>

#include "bench/e2e/game_run.h"
#include "bench/figures.h"
#include "bench/physics/bare_street.h"
#include "bench/physics/layer_street.h"
#include "bench/physics/street_scene.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "game/level/GameManagerzz.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace bench::game_run;

// Keeps the calling thread (and the threads it starts) on one core while it lives.
class OneCore {
public:
    OneCore() {
        sched_getaffinity(0, sizeof(saved_), &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof(one), &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_{};
};

constexpr double kGameSeconds = 60;  // of the chase, after its first seconds

// Game seconds per wall-clock second of chase level 1, or a negative value (with `why`).
double chaseSpeed(std::string* why) {
    GameRun run;
    if (!run.error().empty() || !run.openMenu()) return *why = "the game did not open: " + run.error(), -1;
    if (!run.startLevel("chase", 1, nullptr, why)) return -1;
    for (int i = 0; i < 120; ++i) run.frame();  // the cars get under way
    auto* gm = engine::findObjectOfType<game::GameManagerzz>();
    const engine::Ref<game::GameManagerzz> level(gm);
    auto* nav = engine::NavigationSystem::current();
    bench::figure("sim_speed_chase_bodies", engine::PhysicsWorld::get().bodyCount(), "bodies");
    bench::figure("sim_speed_chase_agents", nav ? nav->agentCount() : 0, "agents");
    const double game0 = engine::Time::timeAsDouble();
    const auto t0 = Clock::now();
    while (engine::Time::timeAsDouble() - game0 < kGameSeconds) {
        run.frame();
        if (!level || level->LevelClear || level->MissionFailed) break;  // the chase ended early: measure what ran
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double played = engine::Time::timeAsDouble() - game0;
    if (played < 10) return *why = "the chase ended after " + std::to_string(played) + " s", -1;
    return played / wall;
}

// The same for the bare street scene, after the same warm-up as the physics step benchmark.
double bareSpeed(std::string* why) {
    street::BareStreet bare;
    {
        street::LayerStreet layer;  // the bare car copies the layer's car
        for (int i = 0; i < 250; ++i) layer.step();
        if (!bare.init(layer.carSetup(), why)) return -1;
    }
    for (int i = 0; i < 250; ++i) bare.step();
    const int steps = static_cast<int>(kGameSeconds / street::kDt);
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) bare.step();
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return steps * street::kDt / wall;
}

void sim_speed(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Warning);
    for (auto _ : state) {
        OneCore core;
        std::string why;
        const double chase = chaseSpeed(&why);
        if (chase < 0) return state.SkipWithError(("chase: " + why).c_str());
        const double bare = bareSpeed(&why);
        if (bare < 0) return state.SkipWithError(("bare street: " + why).c_str());
        bench::figure("sim_speed_chase", chase, "s/s");
        bench::figure("sim_speed_bare", bare, "s/s");
        bench::figure("sim_speed_bare_ratio", bare / chase, "x");
    }
}
BENCHMARK(sim_speed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
