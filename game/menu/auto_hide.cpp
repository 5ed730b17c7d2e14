/*
 * Enabling starts the countdown and disabling cancels it, so a message shown again gets its full
 * `seconds`.
 */
#include "game/menu/auto_hide.h"

#include "engine/core/registry.h"

namespace game {

void AutoHide::onEnable() { invoke("Hide", seconds); }

void AutoHide::onDisable() { cancelInvoke("Hide"); }

void AutoHide::Hide() { gameObject().setActive(false); }

PURSUIT_COMPONENT(AutoHide) {
    t.field("seconds", &AutoHide::seconds);
    t.method("Hide", &AutoHide::Hide);
}

}  // namespace game
