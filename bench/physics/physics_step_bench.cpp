// One fixed step of a street scene through our physics layer, against the
// same scene written directly on Bullet: a player car, 31 cars moved along the
// roads as navigation agents move them (kinematic), 100 loose props, and a
// 1 km road network as one static triangle mesh.
//
// The agents are scripted movers for now; once the navigation layer's agents
// exist both sides should move them with Detour.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/figures.h"
#include "engine/core/mesh.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"

namespace {

using namespace engine;

constexpr int kAgents = 31;
constexpr int kProps = 100;
constexpr float kSide = 250;  // a square loop: 1 km of road
constexpr float kDt = 0.02f;

// Where an agent is along the loop.
Vec3 loopPoint(float s) {
    s = std::fmod(s, 4 * kSide);
    if (s < 0) s += 4 * kSide;
    int side = static_cast<int>(s / kSide);
    float t = s - static_cast<float>(side) * kSide;
    switch (side) {
        case 0:
            return {t, 0.8f, 0};
        case 1:
            return {kSide, 0.8f, t};
        case 2:
            return {kSide - t, 0.8f, kSide};
        default:
            return {0, 0.8f, kSide - t};
    }
}

// Road strips 10 m wide in 10 m pieces.
std::shared_ptr<Mesh> roadMesh() {
    auto m = std::make_shared<Mesh>();
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        uint32_t i = static_cast<uint32_t>(m->positions.size());
        m->positions.insert(m->positions.end(), {a, b, c, d});
        m->indices.insert(m->indices.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
    };
    // The ground between and around the roads, a little below them.
    quad({-400, -0.05f, -400}, {-400, -0.05f, 650}, {650, -0.05f, 650}, {650, -0.05f, -400});
    for (float s = 0; s < 4 * kSide; s += 10) {
        Vec3 p0 = loopPoint(s), p1 = loopPoint(s + 10);
        p0.y = p1.y = 0;
        Vec3 dir = (p1 - p0).normalized();
        Vec3 side{dir.z * 5, 0, -dir.x * 5};
        quad(p0 - side, p0 + side, p1 + side, p1 - side);
    }
    return m;
}

Vec3 propPoint(int i) { return loopPoint(static_cast<float>(i) * 9.7f + 4) + Vec3{2.5f, -0.3f, 2.5f}; }

// --- through our layer -------------------------------------------------------------

class LoopMover : public Component {
public:
    float along = 0;
    void fixedUpdate() override {
        along += 12 * kDt;
        Vec3 p = loopPoint(along), q = loopPoint(along + 1);
        transform().setPositionAndRotation(p, Quat::lookRotation(q - p));
    }
};
PURSUIT_COMPONENT(LoopMover) { t.field("along", &LoopMover::along); }

struct LayerScene {
    Runtime rt;
    CarController* car = nullptr;
    LayerScene() {
        rt.addSubsystem<PhysicsWorld>();
        rt.loadSceneNow("bench", [this](Scene&) {
            auto* road = GameObject::create("Road");
            road->addComponent<MeshCollider>()->mesh = roadMesh();
            auto* root = GameObject::create("Player");
            root->transform().setPosition({20, 0.05f, 0});
            root->transform().setRotation(Quat::euler(0, 90, 0));
            car = vehicle::buildCar(*root);
            car->playerInput = false;
            car->controls = {0.3f, 0.35f, 0, 0, false};
            for (int i = 0; i < kAgents; ++i) {
                auto* go = GameObject::create("Traffic");
                go->addComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
                auto* rb = go->addComponent<Rigidbody>();
                rb->setKinematic(true);
                go->addComponent<LoopMover>()->along = 30 + static_cast<float>(i) * 30;
            }
            for (int i = 0; i < kProps; ++i) {
                auto* go = GameObject::create("Prop");
                go->transform().setPosition(propPoint(i));
                go->addComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
                go->addComponent<Rigidbody>()->setMass(20);
            }
        });
    }
    void step() { rt.frame(kDt * 1.00001f); }
};

// --- the same on bare Bullet ---------------------------------------------------------

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::shared_ptr<Mesh> mesh = roadMesh();
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape;
    std::unique_ptr<btCollisionObject> road;
    btBoxShape agentShape{btVector3(0.9f, 0.7f, 2.1f)};
    btBoxShape propShape{btVector3(0.4f, 0.4f, 0.4f)};
    btBoxShape chassisShape{btVector3(0.9f, 0.45f, 2.1f)};
    btCompoundShape chassisCompound;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> agents;
    std::vector<float> along;
    std::unique_ptr<btRigidBody> chassis;
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (uint32_t i : mesh->indices) indices.push_back(static_cast<int>(i));
        arrays = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                              3 * sizeof(int), static_cast<int>(mesh->positions.size()),
                                                              &mesh->positions[0].x, static_cast<int>(sizeof(Vec3)));
        roadShape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
        road = std::make_unique<btCollisionObject>();
        road->setCollisionShape(roadShape.get());
        world.addCollisionObject(road.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int i = 0; i < kAgents; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &agentShape);
            auto b = std::make_unique<btRigidBody>(info);
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            along.push_back(30 + static_cast<float>(i) * 30);
            world.addRigidBody(b.get());
            agents.push_back(b.get());
            bodies.push_back(std::move(b));
        }
        for (int i = 0; i < kProps; ++i) {
            btVector3 inertia;
            propShape.calculateLocalInertia(20, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, &propShape, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            Vec3 p = propPoint(i);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        chassisCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f, 0)), &chassisShape);
        btVector3 inertia;
        chassisCompound.calculateLocalInertia(1350, inertia);
        chassis = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1350, nullptr, &chassisCompound, inertia));
        chassis->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), kPi / 2), btVector3(20, 0.05f, 0)));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            bool front = i < 2;
            btVector3 at((i % 2 ? 0.775f : -0.775f), 0.5f, front ? 1.3f : -1.3f);
            vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.22f, 0.34f, tuning, front);
        }
    }

    void step() {
        for (size_t i = 0; i < agents.size(); ++i) {
            along[i] += 12 * kDt;
            Vec3 p = loopPoint(along[i]), q = loopPoint(along[i] + 1);
            Quat r = Quat::lookRotation(q - p);
            agents[i]->setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z)));
        }
        for (int i = 2; i < 4; ++i)
            vehicle->applyEngineForce(vehicle->getCurrentSpeedKmHour() < 60 ? 1500.0f : 0.0f, i);
        vehicle->setSteeringValue(0.15f, 0);
        vehicle->setSteeringValue(0.15f, 1);
        world.stepSimulation(kDt, 0, kDt);
    }
};

void physicsStep(benchmark::State& state) {
    double layer = 0, bare = 0;
    int64_t n = 0;
    {
        LayerScene scene;
        BareScene raw;
        for (int i = 0; i < 50; ++i) scene.step(), raw.step();
        using clock = std::chrono::steady_clock;
        for (auto _ : state) {
            auto t0 = clock::now();
            scene.step();
            auto t1 = clock::now();
            raw.step();
            auto t2 = clock::now();
            layer += std::chrono::duration<double, std::micro>(t1 - t0).count();
            bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
            ++n;
        }
    }
    if (n == 0) return;
    bench::figure("physics_step_layer_us", layer / static_cast<double>(n), "us");
    bench::figure("physics_step_bare_us", bare / static_cast<double>(n), "us");
    bench::figure("physics_step_ratio", layer / bare, "x");
}

}  // namespace

BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);
