#include "game/vehicle/PlayerWheelRotation.h"

#include "engine/core/registry.h"

namespace game {

// Per frame, not per second: the wheel turns faster at higher frame rates,
// which nobody notices on a display car.
void PlayerWheelRotation::update() { transform().rotate(engine::Vec3::right(), 10.0f); }

PURSUIT_COMPONENT(PlayerWheelRotation) {}

}  // namespace game
