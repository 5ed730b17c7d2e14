// Costs of navigation: building the mesh of a track of a few kilometres and of a
// city grid, loading a built mesh from disk, and one crowd step of a chase level's
// agents (one criminal car at 70 and thirty traffic cars).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/figures.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kRingRadius = 500.0f;  // a 3.1 km loop
constexpr int kRingSegments = 200;

GameObject* box(Vec3 center, Vec3 size, float yaw = 0) {
    auto* go = GameObject::create("Box");
    go->transform().setPositionAndRotation(center, engine::Quat::euler(0, yaw, 0));
    go->addComponent<engine::BoxCollider>()->size = size;
    return go;
}

Vec3 onRing(float angle, float radius = kRingRadius) { return {radius * std::sin(angle), 0, radius * std::cos(angle)}; }

// A looped road 12 wide between barriers.
void ringRoad() {
    const float step = 2 * engine::kPi / kRingSegments;
    const float length = kRingRadius * step + 1.0f;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a = static_cast<float>(i) * step;
        const float yaw = a * engine::kRad2Deg + 90;
        box(onRing(a) + Vec3{0, -0.5f, 0}, {12, 1, length}, yaw);
        for (float side : {-7.0f, 7.0f}) box(onRing(a, kRingRadius + side) + Vec3{0, 0.75f, 0}, {1, 1.5f, length}, yaw);
    }
}

// The road on hilly ground of 1.2 km by 1.2 km at 5 m samples.
void track() {
    ringRoad();
    auto* ground = GameObject::create("Terrain")->addComponent<engine::HeightfieldCollider>();
    ground->columns = ground->rows = 241;
    ground->cellSize = 5;
    ground->heights.resize(241 * 241);
    for (int r = 0; r < 241; ++r)
        for (int c = 0; c < 241; ++c)
            ground->heights[static_cast<size_t>(r * 241 + c)] =
                -2.0f + std::sin(static_cast<float>(c) * 0.05f) * std::cos(static_cast<float>(r) * 0.07f);
}

// Twenty by twenty blocks of buildings with roads 12 wide between them.
void city() {
    box({0, -0.5f, 0}, {1100, 1, 1100});
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            box({-494.0f + 52.0f * static_cast<float>(x), 10, -494.0f + 52.0f * static_cast<float>(z)}, {40, 20, 40})
                ->addComponent<engine::NavMeshObstacle>();
}

double buildSeconds(void (*scene)(), engine::NavigationConfig cfg, engine::NavMeshInfo* info = nullptr) {
    engine::Runtime rt;
    auto& nav = engine::navigation::install(rt, std::move(cfg));
    rt.loadSceneNow("bench", [&](engine::Scene&) { scene(); });
    nav.ensureMesh();
    if (info) *info = nav.info();
    return nav.info().seconds;
}

void navmesh_build_track_ms(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Warning);
    engine::NavMeshInfo info;
    for (auto _ : state) state.SetIterationTime(buildSeconds(track, {}, &info));
    bench::figure("navmesh_track_polygons", info.polygons, "polygons");
    bench::figure("navmesh_track_triangles", info.triangles, "triangles");
}

void navmesh_build_city_ms(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Warning);
    for (auto _ : state) state.SetIterationTime(buildSeconds(city, {}));
}

void navmesh_load_track_ms(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Warning);
    engine::NavigationConfig cfg;
    cfg.cacheDirectory = std::string(PURSUIT_BINARY_DIR) + "/bench-data/navmesh";
    std::filesystem::remove_all(cfg.cacheDirectory);
    buildSeconds(track, cfg);
    for (auto _ : state) state.SetIterationTime(buildSeconds(track, cfg));
}

// Sends its agent round the ring, one route point after the other, re-sending
// the point every frame as the game's route followers do.
class RingRoute : public engine::Component {
public:
    int next = 0;
    void lateUpdate() override {
        auto* agent = gameObject().getComponent<engine::NavMeshAgent>();
        Vec3 target = onRing(static_cast<float>(next) * 2 * engine::kPi / 24);
        if (engine::distance(transform().position(), target) < 15) {
            next = (next + 1) % 24;
            target = onRing(static_cast<float>(next) * 2 * engine::kPi / 24);
        }
        agent->setDestination(target);
    }
};
PURSUIT_COMPONENT(RingRoute) {}

// One fixed step (0.02 s) of a chase level's agents, per step.
void crowd_step_31_agents_us(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Warning);
    engine::Runtime rt;
    engine::navigation::install(rt);
    rt.loadSceneNow("ring", [](engine::Scene&) {
        ringRoad();
        for (int i = 0; i < 31; ++i) {
            const float a = static_cast<float>(i) * 2 * engine::kPi / 31;
            auto* go = GameObject::create("Car");
            go->transform().setPosition(onRing(a, kRingRadius + (i % 2 ? 2.5f : -2.5f)));
            auto* agent = go->addComponent<engine::NavMeshAgent>();
            agent->radius = 1;
            agent->speed = i == 0 ? 70.0f : 12.0f + static_cast<float>(i % 5) * 2;
            go->addComponent<RingRoute>()->next = (i * 24 / 31 + 1) % 24;
        }
    });
    for (int i = 0; i < 100; ++i) rt.frame(0.02f);  // everyone under way
    for (auto _ : state) rt.frame(0.02f);
    // They must be driving for the figure to mean anything.
    double speed = 0;
    for (auto* a : engine::findObjectsOfType<engine::NavMeshAgent>()) speed += a->velocity().magnitude() / 31;
    bench::figure("crowd_mean_speed", speed, "units/s");
}

}  // namespace

BENCHMARK(navmesh_build_track_ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(navmesh_build_city_ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(navmesh_load_track_ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(crowd_step_31_agents_us)->Unit(benchmark::kMicrosecond);
