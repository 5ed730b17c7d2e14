/*
 * Registers the marker component and its mode field by name.
 */
#include "game/camera/ChildCameraPosition2N.h"

#include "engine/core/registry.h"

namespace game {

PURSUIT_COMPONENT(ChildCameraPosition2N) { t.field("mode", &ChildCameraPosition2N::mode); }

}  // namespace game
