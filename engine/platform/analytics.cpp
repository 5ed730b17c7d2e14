/*
 * Collects analytics events in memory and passes each one to an optional sink, and runs a
 * replaceable dependency check in the background. Both logging calls meet in record, which works
 * on shared state. Only the checker is guarded by a mutex; the event list and the sink are not.
 */
#include "engine/platform/analytics.h"

#include <mutex>

namespace engine::analytics {
namespace {

struct AnalyticsState {
    std::vector<Event> events;
    Sink sink;
    std::mutex checkerMutex;
    std::function<DependencyStatus()> checker;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

constexpr size_t kMaxRecorded = 100000;

void record(Event e) {
    AnalyticsState& s = state();
    // Past 100000 events the list stops growing, but the sink still receives each event.
    if (s.events.size() < kMaxRecorded) s.events.push_back(e);
    if (s.sink) s.sink(e);
}

}  // namespace

void logEvent(const std::string& name) { record({Channel::Service, name, {}}); }

bool customEvent(const std::string& name, const Params& params) {
    // An exception, for instance from the sink, becomes false here, though the event may already
    // be recorded; logEvent lets it through.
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

const char* statusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
    }
    return "UnavailableMissing";
}

void setDependencyChecker(std::function<DependencyStatus()> checker) {
    std::lock_guard lock(state().checkerMutex);
    state().checker = std::move(checker);
}

std::future<DependencyStatus> checkAndFixDependencies() {
    std::function<DependencyStatus()> checker;
    {
        std::lock_guard lock(state().checkerMutex);
        // Copied under the lock and run outside it, so a slow check does not hold up
        // setDependencyChecker.
        checker = state().checker;
    }
    // The future must be kept: destroying one from std::async waits for the task to finish.
    return std::async(std::launch::async,
                      [checker] { return checker ? checker() : DependencyStatus::UnavailableDisabled; });
}

}  // namespace engine::analytics
