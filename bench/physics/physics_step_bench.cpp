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
#include "bench/physics/street_scene.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/wheel_collider.h"

namespace {

using namespace engine;
using namespace street;

// Sends its agent round the loop, corner after corner, re-sending the target
// every frame as the game's route followers do.
class BenchStreetRoute : public Component {
public:
    int target = 1;
    void lateUpdate() override {
        if (!agent_) agent_ = gameObject().getComponent<NavMeshAgent>();
        target = advanceCorner(target, transform().position());
        agent_->setDestination(corner(target));
    }

private:
    NavMeshAgent* agent_ = nullptr;
};
PURSUIT_COMPONENT(BenchStreetRoute) { t.field("target", &BenchStreetRoute::target); }

// Holds the player car at its cruising speed on a steady circle.
class BenchCruise : public Component {
public:
    void fixedUpdate() override {
        auto* car = gameObject().getComponent<CarController>();
        car->controls = {kPlayerSteer, car->speed() < kPlayerKmh ? kPlayerThrottle : 0.0f, 0, 0, false};
    }
};
PURSUIT_COMPONENT(BenchCruise) {}

struct LayerStreet {
    Runtime rt;
    CarController* car = nullptr;

    LayerStreet() {
        NavigationConfig nav;
        nav.build.walkableLayers = ~(1u << kGroundLayer);
        navigation::install(rt, nav);
        rt.addSubsystem<PhysicsWorld>();
        rt.loadSceneNow("street", [this](Scene&) {
            auto* ground = GameObject::create("Ground");
            ground->layer = kGroundLayer;
            ground->addComponent<MeshCollider>()->mesh = groundMesh();
            GameObject::create("Road")->addComponent<MeshCollider>()->mesh = roadMesh();

            auto* player = GameObject::create("Player");
            player->transform().setPositionAndRotation(kPlayerStart, Quat::euler(0, kPlayerYaw, 0));
            car = vehicle::buildCar(*player);
            car->playerInput = false;
            player->addComponent<BenchCruise>();

            const auto specs = agentSpecs();
            for (size_t i = 0; i < specs.size(); ++i) {
                auto* go = GameObject::create(i == 0 ? "Criminal" : "Traffic");
                go->transform().setPosition(agentStart(specs[i]));
                auto* box = go->addComponent<BoxCollider>();
                box->size = kAgentBox;
                box->center = kAgentBoxCenter;
                go->addComponent<Rigidbody>()->setMass(kAgentCarMass);
                auto* agent = go->addComponent<NavMeshAgent>();
                agent->speed = specs[i].speed;
                agent->radius = kAgentRadius;
                agent->height = kAgentHeight;
                go->addComponent<BenchStreetRoute>()->target = cornerAfter(specs[i].along);
            }
            for (int i = 0; i < kProps; ++i) {
                auto* go = GameObject::create("Prop");
                go->transform().setPosition(propPoint(i));
                go->addComponent<BoxCollider>()->size = Vec3::one() * (2 * kPropHalf);
                go->addComponent<Rigidbody>()->setMass(kPropMass);
            }
        });
    }

    void step() { rt.frame(kDt * 1.00001f); }

    // The bare car copies this car's build and its steady circle.
    CarSetup carSetup() const {
        CarSetup s;
        Rigidbody& body = *car->body();
        s.mass = body.mass();
        s.centerOfMass = body.centerOfMass();
        s.angularDrag = body.angularDrag();
        const auto& wheels = car->wheels();
        for (size_t i = 0; i < 4 && i < wheels.size(); ++i) {
            s.wheelMounts[i] = wheels[i]->transform().localPosition();
            s.wheelPowered[i] = wheels[i]->powered;
            s.wheelSteered[i] = wheels[i]->steered;
            s.steerDegrees = wheels[i]->steered ? wheels[i]->steerAngle() : s.steerDegrees;
        }
        s.wheelRadius = wheels.front()->radius;
        s.suspension = wheels.front()->suspensionDistance;
        s.spring = wheels.front()->suspensionSpring;
        s.damper = wheels.front()->suspensionDamper;
        s.speed = kPlayerKmh / 3.6f;
        return s;
    }

    double meanAgentSpeed() const {
        double sum = 0;
        auto agents = findObjectsOfType<NavMeshAgent>();
        for (auto* a : agents) sum += a->velocity().magnitude();
        return agents.empty() ? 0 : sum / static_cast<double>(agents.size());
    }
};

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
