/*
 * Drives the car through the route index i: lateUpdate sends the agent to point i, while rams
 * change i, the health and the body's constraints. awake builds the route from the children of
 * ParentPathObjj, then start sets the index, the speed and the loss per ram. A ram by the player
 * freezes the height at once, and two delayed calls then freeze the whole body and release it.
 * CarCrashWaypoints also writes i and reads Path2bool, so both classes must agree on their
 * meaning.
 */
#include "game/ai/CarCrashDestination.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/chase_health.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {
namespace {
constexpr float kFindDelay = 0.2f;
// Both delays count from the ram, so the body is wholly frozen from 1.0 s to 1.5 s after it. The
// release has to stay the later of the two, or the car would end up frozen.
constexpr float kFreezeAllAfter = 1.0f;
constexpr float kReleaseAfter = 1.5f;
// From this point on a turned-back criminal steps back along its route.
constexpr int kFirstBackPoint = 3;
}  // namespace

void CarCrashDestination::awake() {
    // Done in awake so that the route is filled before start and the first lateUpdate; whatever
    // the scene stored in target is replaced.
    target = ai::childrenOf(ParentPathObjj.get());
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void CarCrashDestination::start() {
    if (engine::Image* bar = Healthbar.get()) bar->setFillAmount(1);
    Path2bool = false;
    if (engine::NavMeshAgent* a = agent.get()) {
        a->setEnabled(true);
        if (a->enabled()) {
            // The agent's own goal at this moment, against which lateUpdate measures the route
            // points.
            destination = a->destination();
            ai::setShown(BrakeLight, false);
        }
        a->speed = static_cast<float>(CarMaxSpeedd);
    }
    i = StartPointIndex;
    HealthBarFallAmount = ai::savedRamShare(ai::kRouteCriminalTable, HealthBarFallAmount);
    invoke("DelayFindd", kFindDelay);
}

void CarCrashDestination::lateUpdate() {
    engine::NavMeshAgent* a = agent.get();
    const bool driving = a && a->enabled();
    if (driving) {
        // CarCrashWaypoints can push i up to the point count: with 5 points, 4 becomes 5 and is
        // brought back to 0 here before a point is looked up.
        if (i >= ai::pointCount(target)) i = 0;
        // Re-sent every frame while it holds: `destination` stays where it was.
        if (const engine::Transform* point = ai::routePoint(target, i))
            if (engine::distance(point->position(), destination) > 1.0f) a->setDestination(point->position());
        ai::wheelsAndBrakeLight(*a, {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}, BrakeLight,
                                engine::Time::deltaTime());
    }
    const engine::Image* bar = Healthbar.get();
    // Repeated every frame while the bar is empty, so a speed set elsewhere lasts only until the
    // next lateUpdate.
    if (bar && ai::healthGone(bar->fillAmount()) && driving) {
        a->speed = 0;
        a->stop();
    }
    // Not tied to driving: the smoke shows even when the agent is absent or switched off.
    if (bar && bar->fillAmount() <= ai::kSmokeHealth) ai::setShown(Smoke, true);
    if (HeliSpotLightt) ai::showSpotlight(HeliSpotLightt, LightTriggerCounter);
}

void CarCrashDestination::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(ai::kHeliLightTrig)) LightTriggerCounter = ai::toggledLightCounter(LightTriggerCounter);
}

void CarCrashDestination::onCollisionEnter(const engine::Collision& collision) {
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    if (engine::Rigidbody* rb = body()) rb->setConstraints(engine::kFreezePositionY);
    ai::spark(SparkEffect, collision);
    ai::lowerHealth(Healthbar.get(), HealthBarFallAmount);
    ai::setShown(BrakeLight, true);
    ai::buzz();
    ai::clank(gameObject(), MetalSound);
    changeCourse();
    invoke("DelayUnfreezeRigg", kFreezeAllAfter);
    invoke("CarSpeed", kReleaseAfter);
}

// The second ram sends it on a point, the third turns it back, the fourth
// sends it on again and starts a new cycle.
void CarCrashDestination::changeCourse() {
    const int count = ai::pointCount(target);
    // The old count picks the case while the field already holds the next one. On 6 points,
    // starting with i at 3 and passing no waypoint between rams, i is 3, 4, 3, 4 after the four
    // rams and crashcounter is 1, 2, 3, 0.
    const int rams = crashcounter;
    crashcounter = rams + 1;
    if (rams == 0) return;
    if (rams == 1) {
        i = ai::nextOrFirst(i, count);
    } else if (rams == 2) {
        // Below index 3 there is no stepping back: i at 2 goes on to 3 although Path2bool turns
        // true. CarCrashWaypoints uses the same limit, so change both together.
        i = i >= kFirstBackPoint ? i - 1 : ai::nextOrFirst(i, count);
        Path2bool = true;
    } else {
        i = ai::nextOrFirst(i, count);
        Path2bool = false;
        crashcounter = 0;
    }
}

void CarCrashDestination::DelayFindd() { HeliSpotLightt = engine::findWithTag(ai::kHeliSpotlight); }

void CarCrashDestination::DelayUnfreezeRigg() {
    if (engine::Rigidbody* rb = body()) rb->setConstraints(engine::kFreezeAll);
}

void CarCrashDestination::CarSpeed() {
    // Only an agent that was switched off gets its speed back. One still enabled keeps what it
    // has, so a car halted by an empty bar stays halted when its body is released.
    if (engine::NavMeshAgent* a = agent.get(); a && !a->enabled()) {
        a->setEnabled(true);
        destination = a->destination();
        a->speed = static_cast<float>(CarMaxSpeedd);
        ai::setShown(BrakeLight, false);
    }
    // Outside the agent check, because the ram froze the body whatever state the agent is in.
    if (engine::Rigidbody* rb = body()) rb->setConstraints(engine::kConstraintsNone);
}

engine::Rigidbody* CarCrashDestination::body() const { return gameObject().getComponent<engine::Rigidbody>(); }

PURSUIT_COMPONENT(CarCrashDestination) {
    t.field("ParentPathObjj", &CarCrashDestination::ParentPathObjj);
    t.field("target", &CarCrashDestination::target);
    t.field("destination", &CarCrashDestination::destination);
    t.field("agent", &CarCrashDestination::agent);
    t.field("i", &CarCrashDestination::i);
    t.field("Wheel_RR", &CarCrashDestination::Wheel_RR);
    t.field("Wheel_RL", &CarCrashDestination::Wheel_RL);
    t.field("Wheel_FR", &CarCrashDestination::Wheel_FR);
    t.field("Wheel_FL", &CarCrashDestination::Wheel_FL);
    t.field("Healthbar", &CarCrashDestination::Healthbar);
    t.field("BrakeLight", &CarCrashDestination::BrakeLight);
    t.field("Smoke", &CarCrashDestination::Smoke);
    t.field("SparkEffect", &CarCrashDestination::SparkEffect);
    t.field("MetalSound", &CarCrashDestination::MetalSound);
    t.field("Path2bool", &CarCrashDestination::Path2bool);
    t.field("crashcounter", &CarCrashDestination::crashcounter);
    t.field("StartPointIndex", &CarCrashDestination::StartPointIndex);
    t.field("HeliSpotLightt", &CarCrashDestination::HeliSpotLightt);
    t.field("LightTriggerCounter", &CarCrashDestination::LightTriggerCounter);
    t.field("CarMaxSpeedd", &CarCrashDestination::CarMaxSpeedd);
    t.field("HealthBarFallAmount", &CarCrashDestination::HealthBarFallAmount);
    // These three names are the strings handed to invoke above and must match them.
    t.method("DelayFindd", &CarCrashDestination::DelayFindd);
    t.method("DelayUnfreezeRigg", &CarCrashDestination::DelayUnfreezeRigg);
    t.method("CarSpeed", &CarCrashDestination::CarSpeed);
}

}  // namespace game
