/*
 * Reacts when the player rams this car. A hit sparks, shoves the car forward and may lower the
 * health bar, then starts two timers: one lets the next ram take health, the other takes the shove
 * back and, if the bar is empty, sets the AI driver to brake. update() shows the lasting effects
 * of low health, and CrashBool is the gate between rams.
 */
#include "game/ai/AiCarCrashDestination.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/vehicle/car_controller.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/chase_health.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {
namespace {
// Delays in seconds, passed to invoke().
constexpr float kFindDelay = 0.2f;
constexpr float kRamRearmAfter = 1.0f;
constexpr float kSettleAfter = 1.5f;
// Each ram shoves the car on by this much (km/h) for 1.5 s.
constexpr float kRamShove = 10.0f;
}  // namespace

void AiCarCrashDestination::start() {
    carController = gameObject().getComponent<engine::CarController>();
    aiDriver = gameObject().getComponent<engine::VehicleAIDriver>();
    if (engine::Image* bar = Healthbar.get()) bar->setFillAmount(1);
    ai::setShown(BrakeLight, false);
    // The spotlight is looked up by tag a little after the start; until then update() skips it
    // unless the scene has set one.
    invoke("DelayFindd", kFindDelay);
}

void AiCarCrashDestination::update() {
    const float fill = ai::health(Healthbar.get());
    // Repeated every frame, so with the health gone the light comes back on after CarSpeed() hides
    // it. Both tests ask for Healthbar first: a car without a bar shows neither effect from here.
    if (Healthbar && ai::healthGone(fill)) ai::setShown(BrakeLight, true);
    if (Healthbar && fill <= ai::kSmokeHealth) ai::setShown(Smoke, true);
    if (HeliSpotLightt) ai::showSpotlight(HeliSpotLightt, LightTriggerCounter);
}

void AiCarCrashDestination::onTriggerEnter(engine::GameObject& other) {
    // Each entry into a trigger with this tag flips the counter, and update() passes the new value
    // on to the spotlight.
    if (other.compareTag(ai::kHeliLightTrig)) LightTriggerCounter = ai::toggledLightCounter(LightTriggerCounter);
}

void AiCarCrashDestination::onCollisionEnter(const engine::Collision& collision) {
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    ai::spark(SparkEffect, collision);
    // Only the health loss is gated. A second ram within the second still sparks, sounds and
    // shoves the car.
    if (CrashBool) {
        ai::lowerHealth(Healthbar.get(), HealthBarFallAmount);
        CrashBool = false;
    }
    if (engine::CarController* car = carController.get()) {
        // Checked after the health was lowered, so the ram that empties the bar already stops the
        // car instead of shoving it.
        if (Healthbar && ai::healthGone(ai::health(Healthbar.get())))
            car->setSpeed(0);
        else
            car->setSpeed(car->speed() + kRamShove);
    }
    ai::setShown(BrakeLight, true);
    ai::buzz();
    ai::clank(gameObject(), MetalSound);
    invoke("DelayUnfreezeRigg", kRamRearmAfter);
    invoke("CarSpeed", kSettleAfter);
}

void AiCarCrashDestination::DelayFindd() { HeliSpotLightt = engine::findWithTag(ai::kHeliSpotlight); }

void AiCarCrashDestination::DelayUnfreezeRigg() { CrashBool = true; }

void AiCarCrashDestination::CarSpeed() {
    // Takes back what the ram added: 60 became 70, and 70 becomes 60 again if the speed has not
    // changed since.
    if (engine::CarController* car = carController.get()) car->setSpeed(car->speed() - kRamShove);
    // The health is read again because other rams may have emptied the bar during the 1.5 s wait.
    if (Healthbar && ai::healthGone(ai::health(Healthbar.get()))) {
        if (engine::VehicleAIDriver* driver = aiDriver.get()) {
            driver->steerInput = 0;
            driver->throttleInput = 0;
            driver->brakeInput = 1;
        }
    }
    ai::setShown(BrakeLight, false);
    // Lifts every constraint on the body, whatever the health is.
    if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) rb->setConstraints(engine::kConstraintsNone);
}

// The three method names match the strings given to invoke(), so renaming one means changing both
// places.
PURSUIT_COMPONENT(AiCarCrashDestination) {
    t.field("Healthbar", &AiCarCrashDestination::Healthbar);
    t.field("BrakeLight", &AiCarCrashDestination::BrakeLight);
    t.field("Smoke", &AiCarCrashDestination::Smoke);
    t.field("SparkEffect", &AiCarCrashDestination::SparkEffect);
    t.field("MetalSound", &AiCarCrashDestination::MetalSound);
    t.field("HeliSpotLightt", &AiCarCrashDestination::HeliSpotLightt);
    t.field("LightTriggerCounter", &AiCarCrashDestination::LightTriggerCounter);
    t.field("HealthBarFallAmount", &AiCarCrashDestination::HealthBarFallAmount);
    t.field("carController", &AiCarCrashDestination::carController);
    t.field("aiDriver", &AiCarCrashDestination::aiDriver);
    t.field("CrashBool", &AiCarCrashDestination::CrashBool);
    t.method("DelayFindd", &AiCarCrashDestination::DelayFindd);
    t.method("DelayUnfreezeRigg", &AiCarCrashDestination::DelayUnfreezeRigg);
    t.method("CarSpeed", &AiCarCrashDestination::CarSpeed);
}

}  // namespace game
