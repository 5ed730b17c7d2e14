/*
 * Activates the panel in ObjectiveUIObjj each time this component is enabled; closing it again is
 * left to others.
 */
#include "game/level/ObjectiveEnableScriptt.h"

#include "engine/core/registry.h"
#include "game/level/level_helpers.h"

namespace game {

void ObjectiveEnableScriptt::onEnable() { setActive(ObjectiveUIObjj, true); }

PURSUIT_COMPONENT(ObjectiveEnableScriptt) { t.field("ObjectiveUIObjj", &ObjectiveEnableScriptt::ObjectiveUIObjj); }

}  // namespace game
