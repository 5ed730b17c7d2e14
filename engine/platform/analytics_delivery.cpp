/*
 * Carries analytics events from the thread that logs them to an outbox and on to the collector as
 * JSON batches. enqueue() appends to queue_; the worker in run() swaps the queue out, writes it
 * with store() and calls deliverOneBatch() when nextSend_ has come. mutex_ guards the queue, the
 * statistics and the status, and is released during file and network work. nextSend_ is the whole
 * send schedule, with time_point::max() meaning that nothing is due.
 */
#include "engine/platform/analytics_delivery.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/analytics_outbox.h"
#include "engine/platform/http_post.h"

namespace engine::analytics {
namespace {

// Wall-clock time, because it is stored and posted with the event and must mean something in a
// later run; the send schedule uses the steady clock instead, which clock changes do not move.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

std::string batchBody(const std::vector<StoredEvent>& events) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredEvent& e : events) {
        // Parsing with exceptions off turns a broken row into a discarded value, replaced below by
        // an empty object, so that one bad row does not hold up its batch.
        nlohmann::json params = nlohmann::json::parse(e.params, nullptr, false);
        if (params.is_discarded()) params = nlohmann::json::object();
        list.push_back({{"channel", e.channel}, {"name", e.name}, {"params", params}, {"time_ms", e.timeMs}});
    }
    // With the replace handler a name that is not valid UTF-8 is still written out; the default
    // handler would throw, and an exception leaving the worker thread ends the program.
    return nlohmann::json{{"events", list}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Refusals a later try cannot change (a malformed batch, a wrong address).
bool refusedForGood(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

AnalyticsDelivery::AnalyticsDelivery(DeliveryConfig config)
    : config_(std::move(config)),
      collect_(!config_.collectorUrl.empty() && platform::validAddress(config_.collectorUrl, config_.scheme)) {
    if (!config_.collectorUrl.empty() && !collect_)
        log::error("analytics: the collector address '" + config_.collectorUrl + "' is not a " + config_.scheme +
                   " address; events stay on this machine");
    if (collect_) platform::initHttp();
    // Started in the body rather than the initialiser list, so that the members declared after
    // worker_ exist before run() can begin.
    worker_ = std::thread([this] { run(); });
    setSink([this](const Event& e) { enqueue(e); });
    // A check runs on a thread of its own and may still be running when this
    // object goes: it reaches it only through the guard, which the destructor
    // takes from it (waiting for a call in flight) before anything is freed.
    checks_->owner = this;
    setDependencyChecker([guard = checks_] {
        std::lock_guard lock(guard->mutex);
        return guard->owner ? guard->owner->status() : DependencyStatus::UnavailableDisabled;
    });
}

AnalyticsDelivery::~AnalyticsDelivery() {
    setSink(nullptr);
    setDependencyChecker(nullptr);
    {
        // Under the lock, so that the worker cannot miss the wake-up between its check and its wait.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Wakes the worker and also a status() call still waiting for the outbox. That call holds the
    // guard's mutex, so stopping first keeps the lock below from waiting out its five seconds.
    wake_.notify_all();
    {
        std::lock_guard lock(checks_->mutex);
        checks_->owner = nullptr;
    }
    worker_.join();
}

void AnalyticsDelivery::enqueue(const Event& event) {
    {
        std::lock_guard lock(mutex_);
        // A refused event leaves the queue as it was and is not counted in stats_.dropped; the
        // caller learns of it through the exception.
        if (queue_.size() >= config_.maxQueued) throw std::runtime_error("the analytics outbox is not keeping up");
        queue_.emplace_back(event, nowMs());
    }
    wake_.notify_one();
}

DependencyStatus AnalyticsDelivery::status() {
    std::unique_lock lock(mutex_);
    // On a timeout or an early stop the answer is the initial UnavailableMissing, since status_ is
    // set together with opened_.
    wake_.wait_for(lock, std::chrono::seconds(5), [this] { return opened_ || stop_; });
    return status_;
}

DeliveryStats AnalyticsDelivery::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

bool AnalyticsDelivery::waitFor(const std::function<bool(const DeliveryStats&)>& done, double s) {
    const auto until = Clock::now() + seconds(s);
    while (Clock::now() < until) {
        if (done(stats())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look after the deadline catches a change made during the final sleep, and gives a
    // zero or negative wait one test.
    return done(stats());
}

void AnalyticsDelivery::run() {
    std::string error;
    outbox_ = Outbox::open(config_.outboxPath, error);
    const int64_t leftOver = outbox_ ? outbox_->count() : 0;
    {
        std::lock_guard lock(mutex_);
        opened_ = true;
        if (!outbox_) {
            status_ = DependencyStatus::UnavailableMissing;
            log::error("analytics: " + error + "; events are not kept");
        } else {
            // A rejected address is reported even though the outbox opened; events are still
            // stored, just not sent.
            status_ = !config_.collectorUrl.empty() && !collect_ ? DependencyStatus::UnavailableInvalid
                                                                 : DependencyStatus::Available;
            stats_.inOutbox = leftOver;
            // Events left by an earlier run go out once the first batch is due.
            if (collect_ && stats_.inOutbox > 0) nextSend_ = Clock::now() + seconds(config_.batchDelaySeconds);
        }
    }
    wake_.notify_all();

    while (true) {
        std::vector<std::pair<Event, int64_t>> batch;
        {
            std::unique_lock lock(mutex_);
            // With nothing due the wait gets a finite hour, which keeps max() out of the clock
            // arithmetic, where it could overflow. Waking after that hour with an empty queue just
            // goes round again.
            wake_.wait_until(lock,
                             nextSend_ == Clock::time_point::max() ? Clock::now() + std::chrono::hours(1) : nextSend_,
                             [this] { return stop_ || !queue_.empty() || Clock::now() >= nextSend_; });
            batch.swap(queue_);
        }
        store(batch);
        if (stop_) break;
        // Reading nextSend_ without the lock works because the worker alone reads and writes it.
        if (collect_ && outbox_ && Clock::now() >= nextSend_) deliverOneBatch();
    }
}

void AnalyticsDelivery::store(std::vector<std::pair<Event, int64_t>>& events) {
    if (events.empty()) return;
    // The file work happens outside the lock, so that the main thread never waits for it.
    const bool ok = outbox_ && outbox_->add(events);
    const int64_t inOutbox = ok ? outbox_->count() : 0;
    std::lock_guard lock(mutex_);
    if (!ok) {
        stats_.dropped += static_cast<int64_t>(events.size());
        return;
    }
    stats_.stored += static_cast<int64_t>(events.size());
    // Read back from the table instead of added up, because a full outbox discards its oldest
    // events.
    stats_.inOutbox = inOutbox;
    if (!collect_) return;
    // A full batch goes at once, except during a retry wait, which new events must not cut short.
    // Otherwise the first event starts the timer and later ones leave it alone: with 50 and 10 s,
    // an event at 0 s sets 10 s, one at 4 s changes nothing, and the 50th at 6 s sends
    // immediately.
    if (stats_.inOutbox >= config_.batchSize && stats_.failures == 0)
        nextSend_ = Clock::now();
    else if (nextSend_ == Clock::time_point::max())
        nextSend_ = Clock::now() + seconds(config_.batchDelaySeconds);
}

void AnalyticsDelivery::deliverOneBatch() {
    const std::vector<StoredEvent> batch = outbox_->oldest(std::max(1, config_.batchSize));
    if (batch.empty()) {
        std::lock_guard lock(mutex_);
        nextSend_ = Clock::time_point::max();
        return;
    }
    platform::HttpRequest request;
    request.url = config_.collectorUrl;
    request.scheme = config_.scheme;
    request.body = batchBody(batch);
    request.timeoutSeconds = config_.timeoutSeconds;
    request.abort = &stop_;
    const platform::HttpResult result = platform::httpPost(request);
    // A batch that did get an answer is still settled below during shutdown, so that the next run
    // does not post it again.
    if (stop_ && !result.sent) return;  // abandoned at shutdown: the batch stays for the next run

    const bool accepted = result.sent && result.status >= 200 && result.status < 300;
    // A 404 ends the batch here, while 408, 429, 503 or no answer at all leave it stored for a
    // retry.
    const bool refused = result.sent && refusedForGood(result.status);
    if (accepted || refused) outbox_->remove(batch);
    const int64_t inOutbox = outbox_->count();

    std::lock_guard lock(mutex_);
    ++stats_.attempts;
    stats_.inOutbox = inOutbox;
    if (accepted || refused) {
        (accepted ? stats_.delivered : stats_.dropped) += static_cast<int64_t>(batch.size());
        if (refused)
            log::error("analytics: the collector refused " + std::to_string(batch.size()) + " events for good (HTTP " +
                       std::to_string(result.status) + "); they are dropped");
        stats_.failures = 0;
        // Whatever is left goes at once, batch after batch.
        nextSend_ = stats_.inOutbox > 0 ? Clock::now() : Clock::time_point::max();
        return;
    }
    ++stats_.failures;
    // With 5 s and a limit of 600 s, failures 1, 2 and 3 wait 5, 10 and 20 s; the seventh waits
    // 320 s and the eighth, at 640 s, is cut to 600 s.
    const double delay =
        std::min(config_.maxRetrySeconds, config_.firstRetrySeconds * std::pow(2.0, stats_.failures - 1));
    stats_.lastRetryDelay = delay;
    nextSend_ = Clock::now() + seconds(delay);
    log::warning("analytics: delivery failed (" +
                 (result.sent ? "HTTP " + std::to_string(result.status) : result.error) + "); next try in " +
                 std::to_string(static_cast<int>(std::ceil(delay))) + " s");
}

}  // namespace engine::analytics
