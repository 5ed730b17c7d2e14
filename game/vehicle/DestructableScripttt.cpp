#include "game/vehicle/DestructableScripttt.h"

#include "engine/core/registry.h"

namespace game {

void DestructableScripttt::onDisable() {
    engine::GameObject* broken = DestroyObjj.get();
    // While a scene unloads the broken version may be going too: leave it be.
    if (broken && !broken->isDestroying()) {
        broken->setActive(true);
        broken->transform().setPositionAndRotation(transform().position(), transform().rotation());
    }
    if (engine::GameObject* marker = CircleObjj.get()) engine::destroy(marker);
}

PURSUIT_COMPONENT(DestructableScripttt) {
    t.field("DestroyObjj", &DestructableScripttt::DestroyObjj);
    t.field("CircleObjj", &DestructableScripttt::CircleObjj);
}

}  // namespace game
