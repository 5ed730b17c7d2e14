#pragma once
// The two D-Bus services the game asks: NetworkManager's connection state
// (system bus) and the desktop's notification service (session bus). Calls
// block for at most their timeout; every failure is an answer, never a throw.

#include <cstdint>
#include <optional>
#include <string>

namespace engine::platform::dbus {

// The session bus of this login: $DBUS_SESSION_BUS_ADDRESS, else the user bus
// socket in $XDG_RUNTIME_DIR; empty when there is none (no bus is started).
std::string sessionBusAddress();

// NetworkManager's overall state (its "State" property: 70 connected to the
// internet, 60 to a site, 50 locally, 20 disconnected ...); nothing when
// NetworkManager is not on the bus. `busAddress` empty: the system bus.
std::optional<uint32_t> networkManagerState(const std::string& busAddress = {}, int timeoutMs = 1000);
inline constexpr uint32_t kNetworkManagerConnectedGlobal = 70;

struct DesktopNotification {
    std::string appName;  // who sends it ("Pursuit")
    std::string icon;     // an icon name of the desktop's theme, or a file
    std::string summary;  // the title
    std::string body;
    int expireMs = -1;  // -1: as the service likes
};

enum class NotifyResult {
    Shown,      // the service took it
    NoService,  // no session bus, or nothing owns org.freedesktop.Notifications
    Failed,     // the service answered with an error
};

// Shows one notification through org.freedesktop.Notifications; `detail` says
// why when it was not shown. `busAddress` empty: the session bus.
NotifyResult notify(const DesktopNotification& n, std::string& detail, const std::string& busAddress = {},
                    int timeoutMs = 5000);

}  // namespace engine::platform::dbus
