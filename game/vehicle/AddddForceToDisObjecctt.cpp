/*
 * Gives the object's rigidbody one velocity kick of (0, 20, 25), whatever its mass, each time it
 * is enabled.
 */
#include "game/vehicle/AddddForceToDisObjecctt.h"

#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"

namespace game {

void AddddForceToDisObjecctt::onEnable() {
    if (auto* body = gameObject().getComponent<engine::Rigidbody>())
        body->addForce({0, 20, 25}, engine::ForceMode::VelocityChange);
}

PURSUIT_COMPONENT(AddddForceToDisObjecctt) {}

}  // namespace game
