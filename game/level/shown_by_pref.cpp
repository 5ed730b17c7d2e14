/*
 * Looks up a saved integer whenever the object is enabled and deactivates the object if the value
 * is not listed; an empty list hides it.
 */
#include "game/level/shown_by_pref.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"

namespace game {

void ShownByPref::onEnable() {
    const int stored = engine::Prefs::getInt(key);
    if (std::find(values.begin(), values.end(), stored) == values.end()) gameObject().setActive(false);
}

PURSUIT_COMPONENT(ShownByPref) {
    t.field("key", &ShownByPref::key);
    t.field("values", &ShownByPref::values);
}

}  // namespace game
