#pragma once
// A marker left on route points of older scenes; it does nothing.

#include "engine/core/object.h"

namespace game {

class AiWayPointIncrement : public engine::Component {};

}  // namespace game
