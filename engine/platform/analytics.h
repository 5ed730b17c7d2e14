#pragma once
// The two analytics paths of the game: the analytics service (named events with
// no parameters) and the engine's own facility (custom events with integer
// parameters). Every event is recorded in memory so tests can read it; a
// delivery sink (the outbox) is installed by the services layer.

#include <functional>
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

}  // namespace engine::analytics
