/*
 * Runs a criminal's chase once per frame: follow the route, show the wheels and brake light, then
 * step the meter and halt the car if it is full. A ram works beside that loop by changing the
 * agent's speed, which CarSpeed later sets again, and by moving camTransform. The jolt depends on
 * order: awake picks the transform, onEnable saves its rest position, and collisions offset it
 * from there.
 */
#include "game/ai/SetDestinationLevel1.h"

#include "engine/core/collision.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/scrollbar.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/catch_meter.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {
namespace {
// Filling from empty takes about 25 frames, so the time it takes follows the frame rate.
constexpr float kMeterRate = 0.04f;  // per frame
constexpr float kRammedSpeed = 6.0f;
constexpr float kRecoverAfter = 4.5f;
constexpr float kRecoveredSpeed = 20.0f;
}  // namespace

void SetDestinationLevel1::awake() {
    // Has to be settled before onEnable, which reads the rest position from this transform.
    if (!camTransform) camTransform = &transform();
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void SetDestinationLevel1::onEnable() {
    // Jolts are measured from this saved position and not from the current one, so repeated rams
    // do not add up and carry the transform away.
    if (engine::Transform* cam = camTransform.get()) originalPos = cam->localPosition();
}

void SetDestinationLevel1::start() {
    // Starts the copy at the agent's own goal, since followAndWrap only sends a point that is more
    // than 1 unit from it.
    if (engine::NavMeshAgent* a = agent.get()) destination = a->destination();
    ai::setShown(BrakeLight, false);
}

void SetDestinationLevel1::update() {
    engine::NavMeshAgent* a = agent.get();
    // Wraps i to 0 once it reaches the number of points, so the route loops. It runs even without
    // an agent, and then only the copy and the index change.
    ai::followAndWrap(target, i, destination, a);
    if (a)
        ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight,
                                engine::Time::deltaTime());
    if (ai::stepCatchMeter(Healthbar.get(), intrigger, kMeterRate) && a) ai::haltCaught(*a);
}

void SetDestinationLevel1::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(ai::kPlayer)) intrigger = true;
}

void SetDestinationLevel1::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag(ai::kPlayer)) intrigger = false;
}

void SetDestinationLevel1::onCollisionEnter(const engine::Collision& collision) {
    // Contacts with anything but the player's car leave speed, meter and camera alone.
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    ai::spark(SparkEffect, collision);
    // While the meter reads full, the next update puts this speed back to 0.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRammedSpeed;
    invoke("CarSpeed", kRecoverAfter);
    ai::buzz();
    ai::clank(gameObject(), MetalSound);
    // A jolt per ram while shake time is left; each ram uses a little of it.
    if (shakeDuration > 0) {
        // The random point lies within a sphere of radius 1, so with shakeAmount at 2 the offset
        // is at most 2 units from the rest position.
        if (engine::Transform* cam = camTransform.get())
            cam->setLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
        // With the defaults and a frame of 0.02 s, one ram takes 0.04 from the 2 available, so
        // about fifty rams use it up.
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    }
}

void SetDestinationLevel1::CarSpeed() {
    // A fixed speed, not the one the car had before the ram.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRecoveredSpeed;
}

PURSUIT_COMPONENT(SetDestinationLevel1) {
    t.field("target", &SetDestinationLevel1::target);
    t.field("destination", &SetDestinationLevel1::destination);
    t.field("agent", &SetDestinationLevel1::agent);
    t.field("i", &SetDestinationLevel1::i);
    t.field("Wheel_RR", &SetDestinationLevel1::Wheel_RR);
    t.field("Wheel_RL", &SetDestinationLevel1::Wheel_RL);
    t.field("Wheel_FR", &SetDestinationLevel1::Wheel_FR);
    t.field("Wheel_FL", &SetDestinationLevel1::Wheel_FL);
    t.field("Healthbar", &SetDestinationLevel1::Healthbar);
    t.field("BrakeLight", &SetDestinationLevel1::BrakeLight);
    t.field("intrigger", &SetDestinationLevel1::intrigger);
    t.field("SparkEffect", &SetDestinationLevel1::SparkEffect);
    t.field("MetalSound", &SetDestinationLevel1::MetalSound);
    t.field("camTransform", &SetDestinationLevel1::camTransform);
    t.field("shakeDuration", &SetDestinationLevel1::shakeDuration);
    t.field("shakeAmount", &SetDestinationLevel1::shakeAmount);
    t.field("decreaseFactor", &SetDestinationLevel1::decreaseFactor);
    t.field("originalPos", &SetDestinationLevel1::originalPos);
    t.method("CarSpeed", &SetDestinationLevel1::CarSpeed);
}

}  // namespace game
