// Costs of the object model: per-component frame cost and delayed calls.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/figures.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace {

class EmptyUpdate : public engine::Component {
public:
    void update() override {}
    void Tick() {}
};

PURSUIT_COMPONENT(EmptyUpdate) { t.method("Tick", &EmptyUpdate::Tick); }

// One frame of 10,000 active components with empty updates, per component.
void frameWithComponents(benchmark::State& state) {
    engine::Runtime rt;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) engine::GameObject::create("o")->addComponent<EmptyUpdate>();
    rt.frame(1.0f / 60);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) rt.frame(1.0f / 60);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    bench::figure("frame_per_component_ns", ns / static_cast<double>(state.iterations()) / kCount, "ns");
}

// Scheduling 1,000 named delayed calls and firing them in the next frame.
void invoke_1000_us(benchmark::State& state) {
    engine::Runtime rt;
    auto* c = engine::GameObject::create("o")->addComponent<EmptyUpdate>();
    rt.frame(1.0f / 60);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) c->invoke("Tick", 0.01f);
        rt.frame(1.0f / 60);
    }
}

}  // namespace

BENCHMARK(frameWithComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(invoke_1000_us)->Unit(benchmark::kMicrosecond);
