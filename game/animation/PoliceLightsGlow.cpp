/*
 * Runs the lights as a chain of delayed calls: fixedUpdate starts it, RedLight_On schedules
 * BlueLight_On, and that lets the next cycle begin.
 */
#include "game/animation/PoliceLightsGlow.h"

#include "engine/core/registry.h"
#include "game/level/level_helpers.h"

namespace game {
namespace {

constexpr float kHalfPeriod = 0.5f;

}  // namespace

void PoliceLightsGlow::fixedUpdate() {
    if (!InitBool) return;
    invoke("RedLight_On", kHalfPeriod);
    // Held false until the cycle ends; otherwise every physics step would queue another chain.
    InitBool = false;
}

void PoliceLightsGlow::RedLight_On() {
    setActive(BlueLight_1, false);
    setActive(RedLight_2, true);
    invoke("BlueLight_On", kHalfPeriod);
}

void PoliceLightsGlow::BlueLight_On() {
    setActive(BlueLight_1, true);
    setActive(RedLight_2, false);
    // Blue stays lit through the next cycle's opening 0.5 s wait.
    InitBool = true;
}

PURSUIT_COMPONENT(PoliceLightsGlow) {
    t.field("BlueLight_1", &PoliceLightsGlow::BlueLight_1);
    t.field("RedLight_2", &PoliceLightsGlow::RedLight_2);
    t.field("InitBool", &PoliceLightsGlow::InitBool);
    t.method("RedLight_On", &PoliceLightsGlow::RedLight_On);
    t.method("BlueLight_On", &PoliceLightsGlow::BlueLight_On);
}

}  // namespace game
