/*
 * Runs a lamp chain and answers traffic bumps. update advances a running phase and lights the lamp
 * whose number matches its whole part; the collision side is separate and touches none of that
 * state.
 */
#include "game/vehicle/Lights.h"

#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "game/state/settings.h"
#include "game/vehicle/impact_feedback.h"

namespace game {

std::array<engine::ObjectRef*, 8> Lights::lamps() {
    return {&Light1, &Light2, &Light3, &Light4, &Light5, &Light6, &Light7, &Light8};
}

void Lights::update() {
    i += 8.0f * engine::Time::deltaTime();
    j = static_cast<int>(std::floor(i));
    // The wrap comes after j is taken, so lamp 8 still gets its turn: 7.9 plus 0.16 for a 0.02 s
    // frame gives j = 8 and i = 0.
    if (j >= 8) i = 0;
    // Phase 0 (the start of each round) changes nothing, so lamp 8 stays lit
    // until lamp 1 takes over.
    if (j < 1 || j > 8) return;
    const auto all = lamps();
    // Switching the other seven off here is what moves the light along; an unset lamp is skipped.
    for (int k = 0; k < 8; ++k)
        if (engine::GameObject* lamp = all[static_cast<size_t>(k)]->get()) lamp->setActive(k + 1 == j);
}

void Lights::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.other();
    if (!other || !other->compareTag("AICar")) return;
    impact::spark(SparkEffect, collision);
    if (vibrationOn()) engine::platform::vibrate();
    impact::clank(gameObject(), MetalSound);
}

PURSUIT_COMPONENT(Lights) {
    t.field("i", &Lights::i);
    t.field("j", &Lights::j);
    t.field("Light1", &Lights::Light1);
    t.field("Light2", &Lights::Light2);
    t.field("Light3", &Lights::Light3);
    t.field("Light4", &Lights::Light4);
    t.field("Light5", &Lights::Light5);
    t.field("Light6", &Lights::Light6);
    t.field("Light7", &Lights::Light7);
    t.field("Light8", &Lights::Light8);
    t.field("SparkEffect", &Lights::SparkEffect);
    t.field("MetalSound", &Lights::MetalSound);
}

}  // namespace game
