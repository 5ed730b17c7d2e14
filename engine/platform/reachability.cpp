/*
 * Decides whether the internet is reachable and keeps the platform flag up to date. read() takes
 * NetworkManager's state if it gets one, and otherwise looks for a default route in the kernel's
 * IPv4 table, then the IPv6 one. Monitor repeats this on its own thread and publishes the result
 * through setInternetReachable, whose flag is atomic; its mutex guards the stop flag.
 */
#include "engine/platform/reachability.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/dbus_client.h"
#include "engine/platform/platform.h"

namespace engine::platform::reachability {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// Accepts text only if all of it is a number: "0003" gives 3, while "12zz" stops after two
// characters and fails. stoul throws on text without digits or on overflow, which also ends as
// false.
bool hexNumber(const std::string& text, unsigned long& out) {
    if (text.empty()) return false;
    try {
        size_t used = 0;
        out = std::stoul(text, &used, 16);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a header line.
bool defaultRouteIn(std::string_view table) {
    bool header = true;
    for (size_t start = 0; start < table.size();) {
        size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        const std::vector<std::string> f = fields(table.substr(start, end - start));
        start = end + 1;
        if (header) {
            header = false;
            continue;
        }
        unsigned long destination = 1, flags = 0, mask = 1;
        // The mask is the eighth field, so shorter lines are skipped. A line with destination
        // 00000000, mask 00000000 and flags 0003 counts as a default route, since 3 has the up bit
        // set.
        if (f.size() < 8 || f[0] == "lo" || !hexNumber(f[1], destination) || !hexNumber(f[3], flags) ||
            !hexNumber(f[7], mask))
            continue;
        if (destination == 0 && mask == 0 && (flags & kRouteUp)) return true;
    }
    return false;
}

// Destination, prefix length, source, source prefix, next hop, metric, refcount, use, flags, interface.
bool defaultRoute6In(std::string_view table) {
    for (size_t start = 0; start < table.size();) {
        size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        const std::vector<std::string> f = fields(table.substr(start, end - start));
        start = end + 1;
        unsigned long prefix = 1, flags = 0;
        // This table has no header, so the first line counts too. The destination is 32 hex
        // digits, too long for unsigned long, and is compared as text.
        if (f.size() < 10 || f[9] == "lo" || f[0] != std::string(32, '0') || !hexNumber(f[1], prefix) ||
            !hexNumber(f[8], flags))
            continue;
        // An unreachable default (the kernel's placeholder) has no next hop and is not up.
        if (prefix == 0 && (flags & kRouteUp)) return true;
    }
    return false;
}

Reading read(const Sources& s) {
    // An answer from NetworkManager is final: any state but global means not reachable, even if a
    // default route exists.
    if (s.askNetworkManager)
        if (auto state = dbus::networkManagerState(s.systemBus)) {
            const bool global = *state == dbus::kNetworkManagerConnectedGlobal;
            return {global, "NetworkManager state " + std::to_string(*state)};
        }
    if (defaultRouteIn(fileText(s.route))) return {true, "a default route"};
    if (defaultRoute6In(fileText(s.route6))) return {true, "a default IPv6 route"};
    return {false, "no default route"};
}

// thread_ is the last member declared, so the mutex, condition and flags are ready before run()
// starts using them.
Monitor::Monitor(Sources sources, double periodSeconds)
    : sources_(std::move(sources)), period_(periodSeconds), thread_([this] { run(); }) {}

Monitor::~Monitor() {
    {
        // Setting the flag under the mutex keeps run() from missing the wake-up between its check
        // and its sleep. The join then waits for any reading in progress.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Monitor::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The reading may be slow, so it runs unlocked and the destructor can set stop_ meanwhile.
        // The check after relocking drops a reading that finished too late.
        lock.unlock();
        const Reading r = read(sources_);
        lock.lock();
        if (stop_) break;
        platform::setInternetReachable(r.reachable);
        if (!last_ || *last_ != r.reachable)
            log::info(std::string("internet: ") + (r.reachable ? "reachable" : "not reachable") + " (" + r.how + ")");
        last_ = r.reachable;
        wake_.wait_for(lock, std::chrono::duration<double>(period_), [this] { return stop_; });
    }
}

}  // namespace engine::platform::reachability
