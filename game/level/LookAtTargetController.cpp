/*
 * Turns its object toward the car tagged EnemyCar, in cop chase mode only. Enabling it in another
 * mode switches the object off; otherwise a delayed lookup fills Target, and lateUpdate then aims
 * at it in each frame. Until a target is found the object keeps its rotation.
 */
#include "game/level/LookAtTargetController.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/state/game_mode.h"

namespace game {

void LookAtTargetController::onEnable() {
    if (engine::Prefs::getInt(keys::ModeDB) != mode::kCopChase) {
        gameObject().setActive(false);
        return;
    }
    invoke("DelayFindd", 0.3f);
}

void LookAtTargetController::DelayFindd() {
    engine::GameObject* enemy = engine::findWithTag("EnemyCar");
    Target = enemy ? &enemy->transform() : nullptr;
}

void LookAtTargetController::lateUpdate() {
    if (engine::Prefs::getInt(keys::ModeDB) != mode::kCopChase) return;
    const engine::Transform* target = Target.get();
    if (!target) return;
    engine::Transform& self = transform();
    if (smooth) {
        // The step is a share of the remaining turn: with damping 5 and a 0.02 s frame it covers a
        // tenth, so the motion slows as it closes in. A damping of 0 would not turn at all.
        const engine::Quat toward = engine::Quat::lookRotation(target->position() - self.position());
        self.setRotation(engine::slerp(self.rotation(), toward, engine::Time::deltaTime() * damping));
    } else {
        self.lookAt(*target);
    }
}

PURSUIT_COMPONENT(LookAtTargetController) {
    t.field("Target", &LookAtTargetController::Target);
    t.field("smooth", &LookAtTargetController::smooth);
    t.field("damping", &LookAtTargetController::damping);
    t.method("DelayFindd", &LookAtTargetController::DelayFindd);
}

}  // namespace game
