/*
 * Shuttles an object between two targets, with counter as the direction. update moves and tests
 * for arrival in a fixed order, so one frame can end one leg and begin the next.
 */
#include "game/animation/ArrowAnimations.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {
namespace {

// Steps toward the target's position; false without a target.
bool stepToward(engine::Transform& self, const engine::ObjectRef& target, float maxDelta) {
    const engine::GameObject* go = target.get();
    if (!go) return false;
    // moveTowards does not overshoot: with 0.3 left and a step of 0.5 it lands on the target,
    // where standsOn can find it.
    self.setPosition(engine::moveTowards(self.position(), go->transform().position(), maxDelta));
    return true;
}

// A missing target never counts as reached, so counter does not change on its account.
bool standsOn(const engine::Transform& self, const engine::ObjectRef& target) {
    const engine::GameObject* go = target.get();
    return go && engine::approxEqual(self.position(), go->transform().position());
}

}  // namespace

void ArrowAnimations::start() { counter = 1; }

void ArrowAnimations::update() {
    engine::Transform& self = transform();
    const float step = speed * engine::Time::deltaTime();
    // Arriving at either end turns the arrow back in the same frame.
    if (counter == 1) stepToward(self, Target1, step);
    if (standsOn(self, Target1)) counter = 2;
    if (counter == 2) stepToward(self, Target2, step);
    // The move toward Target1 is already behind, so the way back from here begins next frame.
    if (standsOn(self, Target2)) counter = 1;
}

PURSUIT_COMPONENT(ArrowAnimations) {
    t.field("Target1", &ArrowAnimations::Target1);
    t.field("Target2", &ArrowAnimations::Target2);
    t.field("speed", &ArrowAnimations::speed);
    t.field("counter", &ArrowAnimations::counter);
}

}  // namespace game
