#pragma once
// Whether the internet is reachable, read from the system without sending
// anything: NetworkManager's state over D-Bus where it runs, else whether the
// kernel has a default route (/proc/net/route, /proc/net/ipv6_route). A
// monitor thread reads it every few seconds and sets
// platform::internetReachable for the game.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine::platform::reachability {

// A default route that is up, on an interface other than the loopback.
bool defaultRouteIn(std::string_view procNetRoute);
bool defaultRoute6In(std::string_view procNetIpv6Route);

struct Reading {
    bool reachable = false;
    std::string how;  // what it was read from, for the log
};

struct Sources {
    std::string route = "/proc/net/route";
    std::string route6 = "/proc/net/ipv6_route";
    std::string systemBus;  // empty: the system bus
    bool askNetworkManager = true;
};

// One reading: NetworkManager's word when it is on the bus, else the routes.
Reading read(const Sources& sources = {});

// Reads every `periodSeconds` on a thread of its own, from the first moment
// on, and logs each change.
class Monitor {
public:
    explicit Monitor(Sources sources = {}, double periodSeconds = 5);
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

private:
    void run();
    Sources sources_;
    double period_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::optional<bool> last_;
    std::thread thread_;
};

}  // namespace engine::platform::reachability
