/*
 * Spins its own object about its local up axis; scaling by frame time keeps the rate independent
 * of frame rate.
 */
#include "game/menu/MenuCamRotation.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {

void MenuCamRotation::update() {
    transform().rotate(engine::Vec3::up(), speed * engine::Time::deltaTime(), engine::Space::Self);
}

PURSUIT_COMPONENT(MenuCamRotation) { t.field("speed", &MenuCamRotation::speed); }

}  // namespace game
