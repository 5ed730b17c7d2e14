/*
 * Sends the agent round the children of ParentPathObjj, working in physics steps. destination
 * holds the last goal, and fixedUpdate compares it with point i: a gap of more than 1 unit makes
 * it step on and send the next point. Between steps, AiWayPointIncrementAnim triggers move i.
 * Collisions lower the speed, and the delayed CarSpeed sets it to a fixed value again.
 */
#include "game/ai/SetAiCar.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {
namespace {
constexpr float kBumpedSpeed = 2.0f;
constexpr float kRecoverAfter = 4.5f;
constexpr float kRecoveredSpeed = 12.0f;
}  // namespace

void SetAiCar::start() {
    target = ai::childrenOf(ParentPathObjj.get());
    // Beginning on the last index makes the first step wrap to the first point: with 5 points, 4
    // becomes 5 and then 0. An empty route gives -1.
    i = ai::pointCount(target) - 1;
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) destination = a->destination();
    ai::setShown(BrakeLight, false);
}

void SetAiCar::fixedUpdate() {
    engine::NavMeshAgent* a = agent.get();
    // An index its triggers pushed past the end names no point: nothing to
    // compare with, so the car keeps its course.
    if (const engine::Transform* point = ai::routePoint(target, i);
        point && engine::distance(destination, point->position()) > 1.0f) {
        // This step comes on top of the trigger's: with point 0 sent, the trigger makes i 1 and
        // this line makes it 2. After sending, destination equals point i, the distance is 0, and
        // nothing more is sent until i or the point moves.
        i += 1;
        if (i >= ai::pointCount(target)) i = 0;
        if (const engine::Transform* next = ai::routePoint(target, i)) {
            destination = next->position();
            if (a) a->setDestination(destination);
        }
    }
    if (a)
        ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight,
                                engine::Time::deltaTime());
}

void SetAiCar::onCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = ai::bodyTag(collision);
    engine::NavMeshAgent* a = agent.get();
    if (tag == ai::kPlayer) {
        ai::spark(SparkEffect, collision);
        // A ram by the player halts the car completely for 4.5 s, where a touch by another AI car
        // only slows it.
        if (a) a->speed = 0;
        invoke("CarSpeed", kRecoverAfter);
        ai::clank(gameObject(), MetalSound);
    } else if (tag == ai::kAICar) {
        // No spark or sound for this contact, just speed 2 until CarSpeed sets 12.
        if (a) a->speed = kBumpedSpeed;
        invoke("CarSpeed", kRecoverAfter);
    }
}

void SetAiCar::CarSpeed() {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRecoveredSpeed;
}

PURSUIT_COMPONENT(SetAiCar) {
    t.field("ParentPathObjj", &SetAiCar::ParentPathObjj);
    t.field("target", &SetAiCar::target);
    t.field("destination", &SetAiCar::destination);
    t.field("agent", &SetAiCar::agent);
    t.field("i", &SetAiCar::i);
    t.field("Wheel_RR", &SetAiCar::Wheel_RR);
    t.field("Wheel_RL", &SetAiCar::Wheel_RL);
    t.field("Wheel_FR", &SetAiCar::Wheel_FR);
    t.field("Wheel_FL", &SetAiCar::Wheel_FL);
    t.field("BrakeLight", &SetAiCar::BrakeLight);
    t.field("SparkEffect", &SetAiCar::SparkEffect);
    t.field("MetalSound", &SetAiCar::MetalSound);
    // invoke is given this name as text, so it must stay spelled as in onCollisionEnter.
    t.method("CarSpeed", &SetAiCar::CarSpeed);
}

}  // namespace game
