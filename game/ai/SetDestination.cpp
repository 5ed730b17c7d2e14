/*
 * Heads a criminal's agent for route point i, updates its wheels and brake light and steps the
 * catch meter, once per fixed step. Trigger entries and exits only set intrigger, which the next
 * step reads. Rams, through changeCourse, and WayPointIncrement both write i and Path2bool;
 * routeStep then turns the new index into a destination. The route and the agent are fetched in
 * awake because start already reads the agent.
 */
#include "game/ai/SetDestination.h"

#include <string>

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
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
constexpr float kRestartAfter = 2.5f;
constexpr float kRestartSpeed = 40.0f;
// The road tracks fill the meter faster than the other scenes.
constexpr int kRoadTracksScene = 2;
// From empty, the meter needs about 67 fixed steps at 0.015 and about 100 at 0.01, which is some
// 1.3 and 2 seconds at fifty steps a second.
constexpr float kRoadTracksRate = 0.015f;
constexpr float kOtherRate = 0.01f;
}  // namespace

void SetDestination::awake() {
    target = ai::childrenOf(ParentPathObjj.get());
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void SetDestination::start() {
    Path2bool = false;
    if (engine::NavMeshAgent* a = agent.get()) {
        a->setEnabled(true);
        if (a->enabled()) {
            // routeStep compares each point with this copy, so it has to begin as the agent's real
            // goal. A first point within 1 unit of it is not sent to the agent.
            destination = a->destination();
            ai::setShown(BrakeLight, false);
        }
    }
}

void SetDestination::fixedUpdate() {
    engine::NavMeshAgent* a = agent.get();
    const bool driving = a && a->enabled();
    // An index equal to the count lies past the last point; the agent then keeps the destination
    // it already has.
    if (i != ai::pointCount(target) && driving) ai::routeStep(target, i, destination, a);
    // Fifty lines a second: for the debug log only.
    if (engine::log::enabled(engine::LogLevel::Debug)) engine::log::debug("i ki value:" + std::to_string(i));
    if (driving)
        ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight,
                                engine::Time::deltaTime());
    const float rate = engine::SceneManager::activeBuildIndex() == kRoadTracksScene ? kRoadTracksRate : kOtherRate;
    // The wheels and brake light above used the speed from before this halt, so a car caught in
    // this step shows its brake light from the next one.
    if (ai::stepCatchMeter(Healthbar.get(), intrigger, rate) && driving) ai::haltCaught(*a);
}

void SetDestination::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(ai::kPlayer)) intrigger = true;
}

void SetDestination::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag(ai::kPlayer)) intrigger = false;
}

void SetDestination::onCollisionEnter(const engine::Collision& collision) {
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    ai::spark(SparkEffect, collision);
    ai::setShown(BrakeLight, true);
    ai::buzz();
    ai::clank(gameObject(), MetalSound);
    changeCourse();
    // The string has to match the name given to t.method below.
    invoke("CarSpeed", kRestartAfter);
}

// The first two rams send it back a point (forward on a short route), the
// second also turns it round at the route triggers; the next two send it on.
void SetDestination::changeCourse() {
    const int rams = crashcounter;
    crashcounter = rams + 1;
    if (rams <= 1) {
        if (rams == 1) Path2bool = true;
        // The test is on the current index. With no trigger in between, four rams from i = 5 give
        // 4, 3, 4 and 5, while from i = 1 they give 2, 3, 4 and 5.
        i = i >= 3 ? i - 1 : i + 1;
    } else if (rams == 2) {
        i += 1;
    } else {
        Path2bool = false;
        crashcounter = 0;
        i += 1;
    }
}

void SetDestination::CarSpeed() {
    engine::NavMeshAgent* a = agent.get();
    // A car whose agent is still enabled keeps its present speed and destination.
    if (!a || a->enabled()) return;
    a->setEnabled(true);
    // Copied again after the restart, so that the next routeStep measures from where the agent is
    // really heading.
    destination = a->destination();
    a->speed = kRestartSpeed;
    ai::setShown(BrakeLight, false);
}

PURSUIT_COMPONENT(SetDestination) {
    t.field("ParentPathObjj", &SetDestination::ParentPathObjj);
    t.field("target", &SetDestination::target);
    t.field("destination", &SetDestination::destination);
    t.field("agent", &SetDestination::agent);
    t.field("i", &SetDestination::i);
    t.field("Wheel_RR", &SetDestination::Wheel_RR);
    t.field("Wheel_RL", &SetDestination::Wheel_RL);
    t.field("Wheel_FR", &SetDestination::Wheel_FR);
    t.field("Wheel_FL", &SetDestination::Wheel_FL);
    t.field("Healthbar", &SetDestination::Healthbar);
    t.field("BrakeLight", &SetDestination::BrakeLight);
    t.field("intrigger", &SetDestination::intrigger);
    t.field("SparkEffect", &SetDestination::SparkEffect);
    t.field("MetalSound", &SetDestination::MetalSound);
    t.field("Path2bool", &SetDestination::Path2bool);
    t.field("crashcounter", &SetDestination::crashcounter);
    t.method("CarSpeed", &SetDestination::CarSpeed);
}

}  // namespace game
