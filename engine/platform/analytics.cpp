#include "engine/platform/analytics.h"

namespace engine::analytics {
namespace {

struct AnalyticsState {
    std::vector<Event> events;
    Sink sink;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

constexpr size_t kMaxRecorded = 100000;

void record(Event e) {
    AnalyticsState& s = state();
    if (s.events.size() < kMaxRecorded) s.events.push_back(e);
    if (s.sink) s.sink(e);
}

}  // namespace

void logEvent(const std::string& name) { record({Channel::Service, name, {}}); }

bool customEvent(const std::string& name, const Params& params) {
    try {
        record({Channel::Engine, name, params});
        return true;
    } catch (...) {
        return false;
    }
}

void setSink(Sink sink) { state().sink = std::move(sink); }
const std::vector<Event>& recorded() { return state().events; }
void clearRecorded() { state().events.clear(); }

}  // namespace engine::analytics
