/*
 * Answers contacts with untagged objects by a spark at the collision and a clank from this car; a
 * contact with no other object or with another tag is left alone.
 */
#include "game/vehicle/PlayerCarCollision.h"

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "game/vehicle/impact_feedback.h"

namespace game {

void PlayerCarCollision::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.other();
    if (!other || !other->compareTag("Untagged")) return;
    impact::spark(SparkEffect, collision);
    impact::clank(gameObject(), MetalSound);
}

PURSUIT_COMPONENT(PlayerCarCollision) {
    t.field("SparkEffect", &PlayerCarCollision::SparkEffect);
    t.field("MetalSound", &PlayerCarCollision::MetalSound);
}

}  // namespace game
