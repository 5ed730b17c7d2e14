/*
 * Runs three things in one update: following the route, the countdown and the catch meter. The
 * last two depend on intrigger, which the trigger handlers keep true while the player is inside.
 * Waypoint triggers raise i, and the route helper reads it on the next update. A ram from outside
 * the volume slows the agent until the delayed CarSpeed speeds it up again.
 */
#include "game/ai/HummerDestination.h"

#include <cmath>
#include <string>

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/catch_meter.h"
#include "game/ai/clock_text.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {
namespace {
// Passed on without the frame time, so the pace of the meter follows the frame rate.
constexpr float kMeterRate = 0.01f;  // per frame
constexpr float kRammedSpeed = 6.0f;
constexpr float kRecoverAfter = 4.5f;
// A fixed value, not the speed from before the ram: an agent that the scene set to 30 comes back
// at 20.
constexpr float kRecoveredSpeed = 20.0f;
}  // namespace

void HummerDestination::awake() {
    if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void HummerDestination::start() {
    if (engine::NavMeshAgent* a = agent.get()) destination = a->destination();
    ai::setShown(BrakeLight, false);
    minutes = seconds = fraction = 0;
    ai::setShown(BustedText, false);
}

void HummerDestination::update() {
    engine::NavMeshAgent* a = agent.get();
    ai::followAndWrap(target, i, destination, a);
    // The wheel list is empty because this class holds no wheels; the call is here for the brake
    // light.
    if (a) ai::wheelsAndBrakeLight(*a, {}, BrakeLight, engine::Time::deltaTime());
    // Every frame: for the debug log only.
    if (engine::log::enabled(engine::LogLevel::Debug)) engine::log::debug("i ki value:" + std::to_string(i));
    // Outside the volume the clock is refilled every frame, so the countdown begins at oldTime
    // when the player enters, whatever timer held at first.
    if (intrigger)
        timer -= engine::Time::deltaTime();
    else
        timer = oldTime;
    showClock();
    if (ai::stepCatchMeter(Healthbar.get(), intrigger, kMeterRate)) {
        ai::setShown(BustedText, true);
        // Only the speed changes; the route is still followed in later updates, but at speed 0 the
        // agent stands.
        if (a) a->speed = 0;
    }
}

void HummerDestination::showClock() {
    // Fractions are cut off, not rounded: 75.5 s gives 1 minute, 15 seconds and 7550 % 100 = 50
    // hundredths.
    minutes = ai::wholePart(timer / 60.0f);
    seconds = ai::wholePart(std::fmod(timer, 60.0f));
    fraction = ai::wholePart(timer * 100.0f) % 100;
    if (engine::Text* text = TimeShow.get()) text->text = ai::clockText(minutes, seconds, fraction);
}

void HummerDestination::onTriggerEnter(engine::GameObject& other) {
    // i may equal the point count but is not raised past it: with 5 points, 4 becomes 5, and
    // another waypoint then leaves it at 5.
    if (other.compareTag(ai::kWaypoint) && i != ai::pointCount(target)) i += 1;
    if (other.compareTag(ai::kPlayer)) intrigger = true;
}

void HummerDestination::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag(ai::kPlayer)) intrigger = false;
}

void HummerDestination::onCollisionEnter(const engine::Collision& collision) {
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    ai::spark(SparkEffect, collision);
    // A ram from inside the volume, where the meter fills, does not slow it.
    if (!intrigger) {
        if (engine::NavMeshAgent* a = agent.get()) a->speed = kRammedSpeed;
        invoke("CarSpeed", kRecoverAfter);
    }
    ai::clank(gameObject(), MetalSound);
}

void HummerDestination::CarSpeed() {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = kRecoveredSpeed;
}

PURSUIT_COMPONENT(HummerDestination) {
    t.field("target", &HummerDestination::target);
    t.field("destination", &HummerDestination::destination);
    t.field("agent", &HummerDestination::agent);
    t.field("i", &HummerDestination::i);
    t.field("Healthbar", &HummerDestination::Healthbar);
    t.field("TimeShow", &HummerDestination::TimeShow);
    t.field("BustedText", &HummerDestination::BustedText);
    t.field("BrakeLight", &HummerDestination::BrakeLight);
    t.field("timer", &HummerDestination::timer);
    t.field("oldTime", &HummerDestination::oldTime);
    t.field("minutes", &HummerDestination::minutes);
    t.field("seconds", &HummerDestination::seconds);
    t.field("fraction", &HummerDestination::fraction);
    t.field("intrigger", &HummerDestination::intrigger);
    t.field("SparkEffect", &HummerDestination::SparkEffect);
    t.field("MetalSound", &HummerDestination::MetalSound);
    t.method("CarSpeed", &HummerDestination::CarSpeed);
}

}  // namespace game
