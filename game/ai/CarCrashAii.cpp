/*
 * Turns hits by the player into lost health and reads the result back from the bar each frame.
 * start fetches the loss per ram and delays the search for the spotlight. onCollisionEnter lowers
 * Healthbar, and update compares the bar with the smoke limit and hands the spotlight the counter
 * that trigger volumes toggle.
 */
#include "game/ai/CarCrashAii.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/ai/ai_tags.h"
#include "game/ai/car_looks.h"
#include "game/ai/chase_health.h"
#include "game/ai/contact_tag.h"
#include "game/ai/ram_feedback.h"

namespace game {

void CarCrashAii::start() {
    HealthBarFallAmount = ai::savedRamShare(ai::kPlainCriminalTable, HealthBarFallAmount);
    invoke("DelayFindd", 0.2f);
}

void CarCrashAii::update() {
    // Smoke is only switched on here; a bar that rose again would leave it showing.
    if (Healthbar && Healthbar->fillAmount() <= ai::kSmokeHealth) ai::setShown(Smoke, true);
    if (HeliSpotLightt) ai::showSpotlight(HeliSpotLightt, LightTriggerCounter);
}

void CarCrashAii::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(ai::kHeliLightTrig)) LightTriggerCounter = ai::toggledLightCounter(LightTriggerCounter);
}

void CarCrashAii::onCollisionEnter(const engine::Collision& collision) {
    // Contacts with anything but the player end here, before constraints, health or sound are
    // touched.
    if (ai::bodyTag(collision) != ai::kPlayer) return;
    // Its own mover keeps it on the road from here on.
    if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) rb->setConstraints(engine::kFreezePositionY);
    ai::spark(SparkEffect, collision);
    ai::lowerHealth(Healthbar.get(), HealthBarFallAmount);
    ai::buzz();
    ai::clank(gameObject(), MetalSound);
}

void CarCrashAii::DelayFindd() { HeliSpotLightt = engine::findWithTag(ai::kHeliSpotlight); }

PURSUIT_COMPONENT(CarCrashAii) {
    t.field("Smoke", &CarCrashAii::Smoke);
    t.field("SparkEffect", &CarCrashAii::SparkEffect);
    t.field("MetalSound", &CarCrashAii::MetalSound);
    t.field("HeliSpotLightt", &CarCrashAii::HeliSpotLightt);
    t.field("LightTriggerCounter", &CarCrashAii::LightTriggerCounter);
    t.field("HealthBarFallAmount", &CarCrashAii::HealthBarFallAmount);
    t.field("Healthbar", &CarCrashAii::Healthbar);
    // start passes this name to invoke as text, so a rename has to change both places.
    t.method("DelayFindd", &CarCrashAii::DelayFindd);
}

}  // namespace game
