#pragma once
// Hands an address to the desktop (xdg-open), for the builds that run on a
// desktop. The app installs it as the platform's address opener. A store
// address (market://, itms-apps://) that no application on the desktop takes
// opens its web page instead.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

// Starts `argv[0]` (looked up in PATH) with exactly these arguments, no shell
// in between, and reaps it in the background. False when it cannot be started.
bool spawnDetached(const std::vector<std::string>& argv);

// Runs `argv` the same way and returns what it wrote to its standard output,
// or nothing when it cannot be started, fails or takes longer than `timeoutMs`
// (it is then stopped).
std::optional<std::string> runForOutput(const std::vector<std::string>& argv, int timeoutMs = 5000);

// The scheme of an address: "market" for "market://details?id=x"; empty when it has none.
std::string schemeOf(const std::string& url);

// Whether the desktop has an application for a scheme: `xdg-mime query
// default x-scheme-handler/SCHEME` names one.
bool desktopHandlesScheme(const std::string& scheme);

// What a desktop opens for `url`: the address itself when it is a web address
// or an application takes its scheme, else `webForm` (empty: nothing).
std::string addressForDesktop(const std::string& url, const std::string& webForm,
                              const std::function<bool(const std::string& scheme)>& handlesScheme);

// xdg-open with the address (or its web page, above) as its one argument. The
// handler query and xdg-open run off the calling thread.
bool openWithDesktop(const std::string& url);

}  // namespace engine::platform
