/*
 * Swings its object around the world origin at a speed that does not depend on frame rate.
 */
#include "game/animation/Rotate.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {
namespace {

// A full circle takes 360 / 20 = 18 s.
constexpr float kDegreesPerSecond = 20.0f;

}  // namespace

void Rotate::start() { rot = true; }

void Rotate::update() {
    if (rot)
        transform().rotateAround(engine::Vec3::zero(), engine::Vec3::left(),
                                 kDegreesPerSecond * engine::Time::deltaTime());
}

PURSUIT_COMPONENT(Rotate) { t.field("rot", &Rotate::rot); }

}  // namespace game
