#include "game/ai/AiWayPointIncrement.h"

#include "engine/core/registry.h"

namespace game {

// Registered so that scenes carrying it still load.
PURSUIT_COMPONENT(AiWayPointIncrement) {}

}  // namespace game
