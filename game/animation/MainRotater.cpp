#include "game/animation/MainRotater.h"

#include "engine/core/registry.h"

namespace game {
namespace {

// Per step, not per second: a faster physics rate spins it faster.
constexpr float kDegreesPerStep = 20.0f;

}  // namespace

void MainRotater::fixedUpdate() { transform().rotate(engine::Vec3::up(), kDegreesPerStep, engine::Space::Self); }

PURSUIT_COMPONENT(MainRotater) {}

}  // namespace game
