#pragma once
// Where analytics events go in a run of the game: an outbox table in SQLite
// (analytics.db in the data directory) and, when a collector address is set,
// batches posted to it over HTTPS. All of it runs on one background thread:
// the main thread only hands an event over, so a slow disk or a dead network
// never holds up a frame. A failed batch is retried later, each wait twice the
// last up to a limit; with no collector address nothing leaves the machine.
//
// While it lives it is the analytics sink and answers the dependency check.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine::analytics {

class Outbox;

struct DeliveryConfig {
    std::string outboxPath = ":memory:";
    std::string collectorUrl;  // empty: events are only stored
    std::string scheme = "https";
    int batchSize = 50;
    double batchDelaySeconds = 10;  // a stored event waits this long for others to go with it
    double firstRetrySeconds = 5;
    double maxRetrySeconds = 600;
    long timeoutSeconds = 20;
    size_t maxQueued = 5000;  // events handed over but not yet stored; past this the sink refuses
};

struct DeliveryStats {
    int64_t stored = 0;     // events written to the outbox in this run
    int64_t delivered = 0;  // events the collector took
    int64_t dropped = 0;    // events the collector refused for good, or that could not be stored
    int64_t inOutbox = 0;   // events waiting in the outbox
    int attempts = 0;       // batches posted
    int failures = 0;       // batches that failed and wait for a retry
    double lastRetryDelay = 0;
};

class AnalyticsDelivery {
public:
    explicit AnalyticsDelivery(DeliveryConfig config);
    ~AnalyticsDelivery();  // stores what was handed over; an upload in flight is abandoned
    AnalyticsDelivery(const AnalyticsDelivery&) = delete;
    AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

    // Main thread. Throws std::runtime_error when the queue is full.
    void enqueue(const Event& event);
    // Waits until the outbox has been opened (or failed to open).
    DependencyStatus status();
    DeliveryStats stats() const;
    // Waits up to `seconds` for `done` to hold (tests).
    bool waitFor(const std::function<bool(const DeliveryStats&)>& done, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    void run();
    void store(std::vector<std::pair<Event, int64_t>>& events);
    void deliverOneBatch();

    const DeliveryConfig config_;
    const bool collect_;  // a valid collector address is set
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::pair<Event, int64_t>> queue_;
    std::atomic<bool> stop_{false};
    bool opened_ = false;
    DependencyStatus status_ = DependencyStatus::UnavailableMissing;
    DeliveryStats stats_;
    std::unique_ptr<Outbox> outbox_;  // worker thread only
    Clock::time_point nextSend_ = Clock::time_point::max();
    std::thread worker_;
    struct CheckGuard {
        std::mutex mutex;
        AnalyticsDelivery* owner = nullptr;
    };
    std::shared_ptr<CheckGuard> checks_ = std::make_shared<CheckGuard>();
};

}  // namespace engine::analytics
