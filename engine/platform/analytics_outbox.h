#pragma once
// The table of analytics events not yet delivered: name, parameters (a JSON
// object) and time, oldest first. Kept to a bounded size: when it is full the
// oldest events go first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine::platform {
class SqliteDb;
}

namespace engine::analytics {

struct StoredEvent {
    int64_t id = 0;
    std::string channel;  // "service" or "engine"
    std::string name;
    std::string params;  // a JSON object of integers
    int64_t timeMs = 0;  // Unix time in milliseconds
};

class Outbox {
public:
    static constexpr int64_t kMaxEvents = 20000;

    static std::unique_ptr<Outbox> open(const std::string& path, std::string& error);
    ~Outbox();

    // Stores the events in one transaction; false when the file refused them.
    bool add(const std::vector<std::pair<Event, int64_t>>& events);
    std::vector<StoredEvent> oldest(int limit);
    bool remove(const std::vector<StoredEvent>& events);
    int64_t count();

private:
    explicit Outbox(std::unique_ptr<platform::SqliteDb> db);
    std::unique_ptr<platform::SqliteDb> db_;
};

std::string channelName(Channel channel);
std::string paramsJson(const Params& params);

}  // namespace engine::analytics
