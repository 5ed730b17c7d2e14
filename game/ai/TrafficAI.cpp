/*
 * Drives a traffic car round its route until the player rams it. Waypoint triggers move i, and
 * lateUpdate turns it into a destination while the agent is enabled. The first player ram disables
 * the agent and hands the body to physics, which also ends the work in lateUpdate; the component
 * itself is switched off 0.2 s later. Bumps from other AI cars only lower the speed for a while.
 * Delayed calls go by name, so the strings must match those registered at the end.
 */
#include "game/ai/TrafficAI.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"
#include "game/state/keys.h"

namespace game {
namespace {
constexpr float kWaypointDebounce = 0.3f;
constexpr float kBumpedSpeed = 2.0f;
constexpr float kRecoverAfter = 4.5f;
constexpr float kRecoveredSpeed = 12.0f;
constexpr float kLetGoAfter = 0.2f;
constexpr float kLift = 1.0f;
constexpr float kLaterRamLift = 100.0f;

// How hard each of the player's cars knocks traffic; `current` for the cars
// without a row (2 and from 7 on).
float knockStrength(int car, float current) {
    // The rows do not rise with the car number: car 1 knocks hardest with 500, ahead of car 6 with
    // 400. Car 2 keeps the value passed in, 200 unless the field was set otherwise.
    switch (car) {
        case 0:
            return 200;
        case 1:
            return 500;
        case 3:
            return 270;
        case 4:
            return 300;
        case 5:
            return 350;
        case 6:
            return 400;
        default:
            return current;
    }
}
}  // namespace

void TrafficAI::start() {
    PowerForceCol = knockStrength(engine::Prefs::getInt(keys::CarSelDB), PowerForceCol);
    // Collected once, so points switched on after this are not part of the route. Without a
    // PathGroup the route is empty and the agent gets no destination from it.
    path = ai::activeDescendantsOf(PathGroup.get());
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) destination = a->destination();
    ai::setShown(BrakeLight, false);
    // Replaces any value set on i itself; the starting point comes from StartPointIndex alone.
    i = StartPointIndex;
}

void TrafficAI::lateUpdate() {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->enabled()) return;
    // Comes before the step so that an index past the end, including a StartPointIndex that is too
    // high, goes to the first point in the same frame.
    if (i >= ai::pointCount(path)) i = 0;
    ai::routeStep(path, i, destination, a);
    ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight, engine::Time::deltaTime());
}

void TrafficAI::onTriggerEnter(engine::GameObject& other) {
    // After one waypoint counts, others are ignored for 0.3 s, so a crossing that raises several
    // entries moves the route on once.
    if (!IntriggerBool || !other.compareTag(ai::kWaypoint)) return;
    i = ai::nextOrFirst(i, ai::pointCount(path));
    IntriggerBool = false;
    invoke("DelayBool_Enable", kWaypointDebounce);
}

void TrafficAI::onCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = ai::bodyTag(collision);
    if (tag == ai::kPlayer) {
        knock();
        ai::spark(SparkEffect, collision);
        ai::clank(gameObject(), MetalSound);
        invoke("PlayerColll", kLetGoAfter);
    }
    // Tags compare exactly, so "AiCar" does not match here.
    if (tag == ai::kAICar || tag == ai::kEnemyCar) {
        if (engine::NavMeshAgent* a = agent.get()) a->speed = kBumpedSpeed;
        invoke("CarSpeed", kRecoverAfter);
    }
}

// The first ram hands the car from its agent to physics and throws it up;
// later ones push it up and back.
void TrafficAI::knock() {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (CollBoolFirstTime) {
        // The lift of 1 unit is applied before physics takes over, so the body starts its flight
        // clear of where it stood.
        transform().setPosition(transform().position() + engine::Vec3::up() * kLift);
        if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(false);
        if (body) {
            // Goes before addForce, because a kinematic body does not respond to forces.
            body->setKinematic(false);
            // Acceleration mode leaves mass out, so the same PowerForceCol throws light and heavy
            // cars alike.
            body->addForce(engine::Vec3::up() * PowerForceCol, engine::ForceMode::Acceleration);
        }
        CollBoolFirstTime = false;
    } else if (body) {
        // Force mode takes mass into account. The direction is fixed and does not follow the ram:
        // player car 1 gives (0, 100, -500).
        body->addForce({0, kLaterRamLift, -PowerForceCol}, engine::ForceMode::Force);
    }
}

void TrafficAI::DelayBool_Enable() { IntriggerBool = true; }

void TrafficAI::CarSpeed() {
    // Sets 12 whatever speed the car had before the bump.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRecoveredSpeed;
}

// Its route is over; contacts still reach it, so later rams still knock it.
void TrafficAI::PlayerColll() { setEnabled(false); }

PURSUIT_COMPONENT(TrafficAI) {
    t.field("PathGroup", &TrafficAI::PathGroup);
    t.field("path", &TrafficAI::path);
    t.field("destination", &TrafficAI::destination);
    t.field("agent", &TrafficAI::agent);
    t.field("i", &TrafficAI::i);
    t.field("StartPointIndex", &TrafficAI::StartPointIndex);
    t.field("Wheel_RR", &TrafficAI::Wheel_RR);
    t.field("Wheel_RL", &TrafficAI::Wheel_RL);
    t.field("Wheel_FR", &TrafficAI::Wheel_FR);
    t.field("Wheel_FL", &TrafficAI::Wheel_FL);
    t.field("BrakeLight", &TrafficAI::BrakeLight);
    t.field("SparkEffect", &TrafficAI::SparkEffect);
    t.field("MetalSound", &TrafficAI::MetalSound);
    t.field("IntriggerBool", &TrafficAI::IntriggerBool);
    t.field("CollBoolFirstTime", &TrafficAI::CollBoolFirstTime);
    t.field("PowerForceCol", &TrafficAI::PowerForceCol);
    t.method("DelayBool_Enable", &TrafficAI::DelayBool_Enable);
    t.method("CarSpeed", &TrafficAI::CarSpeed);
    t.method("PlayerColll", &TrafficAI::PlayerColll);
}

}  // namespace game
