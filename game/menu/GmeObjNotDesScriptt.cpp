/*
 * Records the first instance to wake in a static reference and destroys the whole game object of
 * any other. Instance() may record one before its awake() has run, which is why awake() accepts
 * finding itself there.
 */
#include "game/menu/GmeObjNotDesScriptt.h"

#include "engine/core/registry.h"

namespace game {

engine::Ref<GmeObjNotDesScriptt> GmeObjNotDesScriptt::instance;

void GmeObjNotDesScriptt::awake() {
    if (!instance) {
        instance = this;
        engine::dontDestroyOnLoad(&gameObject());
    } else if (instance.get() != this) {
        engine::destroy(&gameObject());
    }
}

GmeObjNotDesScriptt* GmeObjNotDesScriptt::Instance() {
    if (!instance) {
        if (auto* found = engine::findObjectOfType<GmeObjNotDesScriptt>()) {
            instance = found;
            engine::dontDestroyOnLoad(&found->gameObject());
        }
    }
    return instance.get();
}

PURSUIT_COMPONENT(GmeObjNotDesScriptt) {}

}  // namespace game
