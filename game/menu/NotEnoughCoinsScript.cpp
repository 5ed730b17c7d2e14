#include "game/menu/NotEnoughCoinsScript.h"

#include "engine/core/registry.h"

namespace game {

void NotEnoughCoinsScript::onEnable() { invoke("Delayfalseee", 0.5f); }

// Hidden early by something else: the next showing starts its own half second.
void NotEnoughCoinsScript::onDisable() { cancelInvoke("Delayfalseee"); }

void NotEnoughCoinsScript::Delayfalseee() { gameObject().setActive(false); }

PURSUIT_COMPONENT(NotEnoughCoinsScript) { t.method("Delayfalseee", &NotEnoughCoinsScript::Delayfalseee); }

}  // namespace game
