/*
 * Swaps an intro camera and helicopter for the gameplay pair. start switches the first pair on,
 * and StartGame, run by a delayed call, reverses all four switches.
 */
#include "game/animation/SatrtUpAnimation.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "game/level/level_helpers.h"

namespace game {
namespace {

constexpr float kIntroTime = 7.5f;

// An unset camera is passed over, so the rest of the swap still goes ahead.
void setCameraEnabled(const engine::Ref<engine::Camera>& camera, bool enabled) {
    if (engine::Camera* c = camera.get()) c->setEnabled(enabled);
}

}  // namespace

void SatrtUpAnimation::start() {
    setCameraEnabled(AnimationCam, true);
    setCameraEnabled(Carcam, false);
    setActive(AnimHeli, true);
    setActive(GameHeli, false);
    invoke("StartGame", kIntroTime);
}

// Mirrors start: a switch changed in one needs its opposite in the other, or both or neither of a
// pair would be on.
void SatrtUpAnimation::StartGame() {
    setCameraEnabled(AnimationCam, false);
    setCameraEnabled(Carcam, true);
    setActive(AnimHeli, false);
    setActive(GameHeli, true);
}

PURSUIT_COMPONENT(SatrtUpAnimation) {
    t.field("Carcam", &SatrtUpAnimation::Carcam);
    t.field("AnimationCam", &SatrtUpAnimation::AnimationCam);
    t.field("AnimHeli", &SatrtUpAnimation::AnimHeli);
    t.field("GameHeli", &SatrtUpAnimation::GameHeli);
    t.method("StartGame", &SatrtUpAnimation::StartGame);
}

}  // namespace game
