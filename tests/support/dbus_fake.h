#pragma once
// A private D-Bus of a test's own (dbus-daemon with a bare configuration) and
// small services on it that stand in for the desktop's notification service
// and NetworkManager, each on a thread of its own.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace dbus_fake {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    // Empty when dbus-daemon could not be started (the test is skipped).
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
    std::string config_;
};

struct Shown {
    std::string appName, icon, summary, body;
};

// Owns a name on the bus and answers method calls until destroyed.
class Service {
public:
    // The reply's arguments are written by `answer`; false sends UnknownMethod back.
    using Answer = std::function<bool(void* call, void* reply)>;
    Service(const std::string& address, const std::string& name, Answer answer);
    ~Service();
    bool ready() const { return ready_; }

private:
    void run(std::string address, std::string name);
    Answer answer_;
    std::atomic<bool> stop_{false}, ready_{false}, done_{false};
    std::thread thread_;
};

// org.freedesktop.Notifications: records each Notify.
class Notifications {
public:
    explicit Notifications(const std::string& address);
    bool ready() const { return service_.ready(); }
    std::vector<Shown> shown() const;

private:
    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
    Service service_;
};

// org.freedesktop.NetworkManager: answers its State property.
class NetworkManager {
public:
    NetworkManager(const std::string& address, uint32_t state);
    bool ready() const { return service_.ready(); }

private:
    uint32_t state_;
    Service service_;
};

}  // namespace dbus_fake
