/*
 * Follows a route and reacts to two kinds of collision. update hands i to the route helper each
 * frame, and AiWayHummerPointIncre raises the same i from outside. A hit by the player slows the
 * agent until the delayed CarSpeed runs, while contact with a criminal car starts the staged
 * accident and leaves this car's speed alone.
 */
#include "game/ai/SeAiHummer.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"
#include "game/animation/AnimationCarsAccident.h"

namespace game {
namespace {
constexpr float kRammedSpeed = 6.0f;
// A ram costs 4.5 s at speed 6; after that comes 20, even if the scene had set another speed.
constexpr float kRecoverAfter = 4.5f;
constexpr float kRecoveredSpeed = 20.0f;

// Assigns 1 instead of counting, so two contacts in a row write the same value. An empty reference
// or a car without the accident component is passed over.
void startCrash(const engine::ObjectRef& car) {
    if (engine::GameObject* go = car.get())
        if (auto* accident = go->getComponent<AnimationCarsAccident>()) accident->CrashCounter = 1;
}
}  // namespace

void SeAiHummer::awake() {
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void SeAiHummer::start() {
    if (engine::NavMeshAgent* a = agent.get()) destination = a->destination();
    ai::setShown(BrakeLight, false);
}

void SeAiHummer::update() {
    engine::NavMeshAgent* a = agent.get();
    // The agent goes in as a pointer that may be null; the wheel helper takes a reference, hence
    // the check after this call.
    ai::followAndWrap(target, i, destination, a);
    if (a)
        ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight,
                                engine::Time::deltaTime());
}

void SeAiHummer::onCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = ai::bodyTag(collision);
    if (tag == ai::kPlayer) {
        ai::spark(SparkEffect, collision);
        if (engine::NavMeshAgent* a = agent.get()) a->speed = kRammedSpeed;
        invoke("CarSpeed", kRecoverAfter);
        ai::clank(gameObject(), MetalSound);
    } else if (tag == ai::kEnemyCar) {
        // Each car is set on its own, so a missing one does not hold the other back.
        startCrash(L200FBX);
        startCrash(Classic_GreeN);
        ai::spark(SparkEffect, collision);
        ai::clank(gameObject(), MetalSound);
    }
}

void SeAiHummer::CarSpeed() {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRecoveredSpeed;
}

PURSUIT_COMPONENT(SeAiHummer) {
    t.field("target", &SeAiHummer::target);
    t.field("destination", &SeAiHummer::destination);
    t.field("agent", &SeAiHummer::agent);
    t.field("i", &SeAiHummer::i);
    t.field("Wheel_RR", &SeAiHummer::Wheel_RR);
    t.field("Wheel_RL", &SeAiHummer::Wheel_RL);
    t.field("Wheel_FR", &SeAiHummer::Wheel_FR);
    t.field("Wheel_FL", &SeAiHummer::Wheel_FL);
    t.field("BrakeLight", &SeAiHummer::BrakeLight);
    t.field("SparkEffect", &SeAiHummer::SparkEffect);
    t.field("MetalSound", &SeAiHummer::MetalSound);
    t.field("L200FBX", &SeAiHummer::L200FBX);
    t.field("Classic_GreeN", &SeAiHummer::Classic_GreeN);
    t.method("CarSpeed", &SeAiHummer::CarSpeed);
}

}  // namespace game
