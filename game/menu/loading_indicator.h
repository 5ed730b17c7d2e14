#pragma once
// The first step of every scene change from the menu and the splash: the
// platform's small busy indicator, started one frame ahead of the load. The
// next scene stops it.

#include "engine/core/routine.h"

namespace game {

engine::Routine startLoadingIndicator();

}  // namespace game
