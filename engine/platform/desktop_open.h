#pragma once
// Hands an address to the desktop (xdg-open), for the builds that run on a
// desktop. The app installs it as the platform's address opener.

#include <string>
#include <vector>

namespace engine::platform {

// Starts `argv[0]` (looked up in PATH) with exactly these arguments, no shell
// in between, and reaps it in the background. False when it cannot be started.
bool spawnDetached(const std::vector<std::string>& argv);

// xdg-open with the address as its one argument.
bool openWithDesktop(const std::string& url);

}  // namespace engine::platform
