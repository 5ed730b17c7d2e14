// One fixed step of a street scene through our layer (runtime, physics world,
// navigation agents, car controller), against the same scene written directly
// on Bullet and Detour (bare_street.cpp), stepped in turn in one binary so that
// both see the same machine. The scene is street_scene.h.
//
// Besides the times and their ratio it reports on each side how many bodies
// were awake on average and how fast the agents drive at the end: the two
// sides do the same work only while those agree.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/figures.h"
#include "bench/physics/bare_street.h"
#include "bench/physics/layer_street.h"
#include "bench/physics/street_scene.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;
using namespace street;

void physicsStep(benchmark::State& state) {
    log::setLevel(LogLevel::Warning);
    constexpr int kWarmUp = 250;  // the car settles into its circle, the boxes come to rest
    LayerStreet layer;
    for (int i = 0; i < kWarmUp; ++i) layer.step();
    BareStreet bare;
    std::string error;
    if (!bare.init(layer.carSetup(), &error)) {
        state.SkipWithError(("bare scene: " + error).c_str());
        return;
    }
    auto* nav = NavigationSystem::current();
    if (!nav || !nav->hasMesh() || nav->info().hash != bare.navMeshHash()) {
        state.SkipWithError("the two sides do not navigate on the same mesh");
        return;
    }
    if (PhysicsWorld::get().bodyCount() != 1 + kAgents + kProps || nav->agentCount() != kAgents) {
        state.SkipWithError("the layer's scene is not complete");
        return;
    }
    for (int i = 0; i < kWarmUp; ++i) bare.step();

    using clock = std::chrono::steady_clock;
    double layerUs = 0, bareUs = 0;
    int64_t n = 0, awakeLayer = 0, awakeBare = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        layer.step();
        const auto t1 = clock::now();
        bare.step();
        const auto t2 = clock::now();
        layerUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bareUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++n;
        awakeLayer += PhysicsWorld::get().awakeBodyCount();
        awakeBare += bare.awakeBodies();
    }
    if (n == 0) return;
    bench::figure("physics_step_layer_us", layerUs / static_cast<double>(n), "us");
    bench::figure("physics_step_bare_us", bareUs / static_cast<double>(n), "us");
    bench::figure("physics_step_ratio", layerUs / bareUs, "x");
    bench::figure("physics_step_awake_layer", static_cast<double>(awakeLayer) / static_cast<double>(n), "bodies");
    bench::figure("physics_step_awake_bare", static_cast<double>(awakeBare) / static_cast<double>(n), "bodies");
    bench::figure("physics_step_agent_speed_layer", layer.meanAgentSpeed(), "m/s");
    bench::figure("physics_step_agent_speed_bare", bare.meanAgentSpeed(), "m/s");
}

}  // namespace

BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);
