#pragma once
// Start-up: the device facts, the assets, the save data, the runtime and its
// subsystems, the build list; then the game loop or a scenario.

#include "app/cli.h"

namespace app {

// Returns the exit status: 0 when the run (or the scenario) passed.
int runGame(const Options& options);

}  // namespace app
