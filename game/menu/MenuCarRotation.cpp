/*
 * Turns its object about its local down axis, scaled by the fixed step, so each step turns it
 * equally far.
 */
#include "game/menu/MenuCarRotation.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {

void MenuCarRotation::fixedUpdate() {
    transform().rotate(engine::Vec3::down(), speed * engine::Time::fixedDeltaTime(), engine::Space::Self);
}

PURSUIT_COMPONENT(MenuCarRotation) { t.field("speed", &MenuCarRotation::speed); }

}  // namespace game
