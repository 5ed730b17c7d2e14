/*
 * Hides a panel through a Close method registered by name.
 */
#include "game/level/closable.h"

#include "engine/core/registry.h"

namespace game {

void Closable::Close() { gameObject().setActive(false); }

PURSUIT_COMPONENT(Closable) { t.method("Close", &Closable::Close); }

}  // namespace game
