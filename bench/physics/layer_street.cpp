/*
 * Builds the benchmark street out of engine objects and components and steps it through the
 * runtime. The constructor installs navigation and physics, then fills the scene in a load
 * callback from the shared scene data. After that step() runs the frames, in which one small
 * component keeps the player circling and another feeds the agents their corners. carSetup() reads
 * the player car back as plain numbers, so call it only once the car has settled into its circle.
 */
#include "bench/physics/layer_street.h"

#include "bench/physics/street_scene.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/wheel_collider.h"

namespace street {
namespace {

using namespace engine;

// Sends its agent round the loop, corner after corner, re-sending the target
// every frame as the game's route followers do.
class BenchStreetRoute : public Component {
public:
    int target = 1;
    // The target only counts upward; corner() wraps it modulo 4, so target 5 is corner 1 again on
    // the second lap.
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
        // The throttle is on or off: 0.5 below 50 km/h, 0 from there up, with the steering held
        // constant.
        car->controls = {kPlayerSteer, car->speed() < kPlayerKmh ? kPlayerThrottle : 0.0f, 0, 0, false};
    }
};
PURSUIT_COMPONENT(BenchCruise) {}

}  // namespace

LayerStreet::LayerStreet() {
    NavigationConfig nav;
    // Clears bit 8, the ground's layer. Were the ground walkable, routes could cut across the
    // inside of the loop.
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

        const auto descs = agentDescs();
        for (size_t i = 0; i < descs.size(); ++i) {
            auto* go = GameObject::create(i == 0 ? "Criminal" : "Traffic");
            go->transform().setPosition(agentStart(descs[i]));
            auto* box = go->addComponent<BoxCollider>();
            box->size = kAgentBox;
            box->center = kAgentBoxCenter;
            go->addComponent<Rigidbody>()->setMass(kAgentCarMass);
            auto* agent = go->addComponent<NavMeshAgent>();
            agent->speed = descs[i].speed;
            agent->radius = kAgentRadius;
            agent->height = kAgentHeight;
            // A car starting 20 m along heads for corner 1; the last one, at 45 + 29 × 31.5 =
            // 958.5 m, gets 3 + 1 = 4, which wraps to corner 0.
            go->addComponent<BenchStreetRoute>()->target = cornerAfter(descs[i].along);
        }
        for (int i = 0; i < kProps; ++i) {
            auto* go = GameObject::create("Prop");
            go->transform().setPosition(propPoint(i));
            go->addComponent<BoxCollider>()->size = Vec3::one() * (2 * kPropHalf);
            go->addComponent<Rigidbody>()->setMass(kPropMass);
        }
    });
}

// The tiny surplus keeps float rounding from leaving the frame just short of a whole step.
void LayerStreet::step() { rt.frame(kDt * 1.00001f); }

CarSetup LayerStreet::carSetup() const {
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
        // This is the wheel's angle at the moment of the call. The last steered wheel wins, and
        // the value stays 0 if none is steered.
        s.steerDegrees = wheels[i]->steered ? wheels[i]->steerAngle() : s.steerDegrees;
    }
    s.wheelRadius = wheels.front()->radius;
    s.suspension = wheels.front()->suspensionDistance;
    s.spring = wheels.front()->suspensionSpring;
    s.damper = wheels.front()->suspensionDamper;
    // The cruising target, 50 / 3.6 ≈ 13.9 m/s, not a measured speed.
    s.speed = kPlayerKmh / 3.6f;
    return s;
}

double LayerStreet::meanAgentSpeed() const {
    double sum = 0;
    auto agents = findObjectsOfType<NavMeshAgent>();
    for (auto* a : agents) sum += a->velocity().magnitude();
    return agents.empty() ? 0 : sum / static_cast<double>(agents.size());
}

}  // namespace street
