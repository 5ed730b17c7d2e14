#pragma once
// `pursuit --notifications`: what the game has scheduled, one line each.

#include <string>

namespace app {

// Prints the schedule kept in `dataDir`; returns the exit status.
int printNotifications(const std::string& dataDir);

}  // namespace app
