/*
 * Hides the system pointer afresh on every update, so the setting is kept up.
 */
#include "game/environment/MouseLock.h"

#include "engine/core/registry.h"
#include "engine/platform/platform.h"

namespace game {

void MouseLock::update() { engine::platform::setCursorVisible(false); }

PURSUIT_COMPONENT(MouseLock) {}

}  // namespace game
