#pragma once
// The two analytics paths of the game: the analytics service (named events with
// no parameters) and the engine's own facility (custom events with integer
// parameters). Every event is recorded in memory so tests can read it, and
// handed to the sink: in a run of the game, the outbox of analytics_delivery.h.

#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace engine::analytics {

using Params = std::vector<std::pair<std::string, int>>;

enum class Channel { Service, Engine };

struct Event {
    Channel channel;
    std::string name;
    Params params;
};

// The analytics service. A failing sink throws; callers that must never fail
// catch (CustomAnalytics does).
void logEvent(const std::string& name);
// The engine's facility; the result tells whether the event was accepted.
bool customEvent(const std::string& name, const Params& params);

using Sink = std::function<void(const Event&)>;
void setSink(Sink sink);

const std::vector<Event>& recorded();
void clearRecorded();

// Whether the analytics service can run, as its start-up check reports it.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,  // no outbox in this run
    UnavailableInvalid,   // the collector address is not one we may send to
    UnavailableMissing,   // the outbox file could not be opened
};
const char* statusName(DependencyStatus status);

// Checks (and where it can, repairs) what the service needs, off the main
// thread. The answer comes from the checker installed with the outbox.
std::future<DependencyStatus> checkAndFixDependencies();
void setDependencyChecker(std::function<DependencyStatus()> checker);

}  // namespace engine::analytics
