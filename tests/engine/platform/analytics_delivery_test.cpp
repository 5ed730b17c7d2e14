// The analytics outbox and its delivery: events kept in SQLite, batches posted
// to a collector on the loopback interface, retries with doubling waits.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "../prefs/prefs_test_support.h"
#include "engine/platform/analytics.h"
#include "engine/platform/analytics_delivery.h"
#include "http_test_server.h"

namespace {

using engine::analytics::AnalyticsDelivery;
using engine::analytics::DeliveryConfig;
using engine::analytics::DeliveryStats;
using http_test::TestHttpServer;

// Wall-clock time in milliseconds since the epoch, to be compared with the time_ms column; a
// steady clock would have a different zero point.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One row of the outbox. The fields stand in the order of the columns in the query below, because
// the rows are filled by position.
struct Row {
    std::string channel, name, params;
    int64_t timeMs;
};

// The outbox as another program would read it.
std::vector<Row> outboxRows(const std::string& path) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    // Opening read-only means that a missing file is not created; the caller simply gets no rows.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // If the query cannot be prepared st stays null, the loop is skipped and finalize does
        // nothing.
        sqlite3_prepare_v2(db, "SELECT channel, name, params, time_ms FROM outbox ORDER BY id", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_int64(st, 3)});
        sqlite3_finalize(st);
    }
    // Needed even after a failed open, since SQLite normally hands out a handle in that case too.
    sqlite3_close(db);
    return rows;
}

// Lists the event names of a posted batch in order. Parsing is told not to throw, so a malformed
// body, or one without an events array, gives an empty list, and an event without a name shows up
// as "?".
std::vector<std::string> namesIn(const std::string& body) {
    std::vector<std::string> names;
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_object() && j["events"].is_array())
        for (const auto& e : j["events"]) names.push_back(e.value("name", "?"));
    return names;
}

// The delivery is not passed to the logging calls: a test creates one and then logs through the
// global functions. Recorded events and the sink are therefore shared between tests, which is why
// they are reset around each of them.
class AnalyticsDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override { engine::analytics::clearRecorded(); }
    void TearDown() override { engine::analytics::setSink(nullptr); }

    // Waits are kept to fractions of a second so that retries happen within a test. An empty
    // collector address means that events are only stored.
    DeliveryConfig config(const std::string& collector = "") const {
        DeliveryConfig c;
        c.outboxPath = dir_.file("analytics.db");
        c.collectorUrl = collector;
        c.scheme = "http";  // the collector of the tests speaks plain HTTP on loopback
        c.batchSize = 10;
        c.batchDelaySeconds = 0.01;
        c.firstRetrySeconds = 0.05;
        c.maxRetrySeconds = 1;
        c.timeoutSeconds = 5;
        return c;
    }

    // Limits every wait to ten seconds, so a condition that does not come true fails the test
    // instead of hanging it.
    static bool waitFor(AnalyticsDelivery& d, const std::function<bool(const DeliveryStats&)>& done) {
        return d.waitFor(done, 10.0);
    }

    // Lives as long as the fixture, so deliveries created one after the other in a test share the
    // same outbox file.
    prefs_test::TempDir dir_;
};

// The inner block ends the delivery before the file is read. logEvent writes to the channel
// "service" and customEvent to "engine", and an event without parameters is stored with an empty
// object.
TEST_F(AnalyticsDeliveryTest, WithoutACollectorEventsStayInTheOutbox) {
    const int64_t before = nowMs();
    {
        AnalyticsDelivery delivery(config());
        engine::analytics::logEvent("A_ChaseMode_start_3");
        EXPECT_TRUE(engine::analytics::customEvent("level_start2", {{"level_index", 2}}));
        EXPECT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.stored == 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a batch delay several times over
        EXPECT_EQ(delivery.stats().attempts, 0);
        EXPECT_EQ(delivery.status(), engine::analytics::DependencyStatus::Available);
    }
    const std::vector<Row> rows = outboxRows(dir_.file("analytics.db"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].channel, "service");
    EXPECT_EQ(rows[0].name, "A_ChaseMode_start_3");
    EXPECT_EQ(rows[0].params, "{}");
    EXPECT_EQ(rows[1].channel, "engine");
    EXPECT_EQ(rows[1].name, "level_start2");
    EXPECT_EQ(rows[1].params, R"({"level_index":2})");
    for (const Row& r : rows) {
        EXPECT_GE(r.timeMs, before);
        EXPECT_LE(r.timeMs, nowMs());
    }
}

// All attempts carry the same three events, so nothing is lost or split between tries.
TEST_F(AnalyticsDeliveryTest, AFailedBatchIsRetriedAfterDoublingWaits) {
    TestHttpServer server({503, 500, 200});
    AnalyticsDelivery delivery(config(server.url()));
    for (const char* name : {"a", "b", "c"}) engine::analytics::logEvent(name);
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.delivered == 3; }));
    const DeliveryStats s = delivery.stats();
    EXPECT_EQ(s.attempts, 3);
    // Two attempts failed, yet the count is 0 again, because it covers failures in a row and a
    // success resets it.
    EXPECT_EQ(s.failures, 0);
    EXPECT_DOUBLE_EQ(s.lastRetryDelay, 0.1);  // 0.05 after the first failure, 0.1 after the second
    EXPECT_EQ(s.inOutbox, 0);
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    for (const std::string& body : bodies) EXPECT_EQ(namesIn(body), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AnalyticsDeliveryTest, AFullOutboxGoesOutInBatchesOfTheSetSize) {
    TestHttpServer server({200});
    DeliveryConfig c = config(server.url());
    c.batchSize = 2;
    c.batchDelaySeconds = 0.2;  // all five are stored before the first batch is due
    AnalyticsDelivery delivery(c);
    for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) engine::analytics::logEvent(name);
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.delivered == 5; }));
    std::vector<std::vector<std::string>> batches;
    // The server stores a body before it answers, so once all five events count as delivered their
    // bodies are already here, in order of arrival.
    for (const std::string& body : server.bodies()) batches.push_back(namesIn(body));
    EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{"e1", "e2"}, {"e3", "e4"}, {"e5"}}));
}

// Unlike the 5xx answers above, a 400 is final: both events leave the outbox and count as dropped.
TEST_F(AnalyticsDeliveryTest, ABatchRefusedForGoodIsDroppedNotRetried) {
    TestHttpServer server({400});
    AnalyticsDelivery delivery(config(server.url()));
    engine::analytics::logEvent("x");
    engine::analytics::logEvent("y");
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.dropped == 2; }));
    // Three times the first retry wait of 0.05 s, so a retry would have shown up by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(delivery.stats().attempts, 1);
    EXPECT_EQ(delivery.stats().inOutbox, 0);
}

// The waits run 0.01, 0.02, 0.03, 0.03: the third would double to 0.04 and is cut to the limit.
// Waiting for four failures makes sure the limit has been reached.
TEST_F(AnalyticsDeliveryTest, RetryWaitsStopGrowingAtTheLimit) {
    TestHttpServer server({503});
    DeliveryConfig c = config(server.url());
    c.firstRetrySeconds = 0.01;
    c.maxRetrySeconds = 0.03;
    AnalyticsDelivery delivery(c);
    engine::analytics::logEvent("x");
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.failures >= 4; }));
    EXPECT_DOUBLE_EQ(delivery.stats().lastRetryDelay, 0.03);
    EXPECT_EQ(delivery.stats().inOutbox, 1);  // kept for a later try
}

// The first run ends after a failed attempt with the event still in the file. The second opens the
// same outbox and delivers it without anything new being logged.
TEST_F(AnalyticsDeliveryTest, UndeliveredEventsGoOutInTheNextRun) {
    {
        TestHttpServer down({503});
        DeliveryConfig c = config(down.url());
        c.firstRetrySeconds = 60;
        AnalyticsDelivery delivery(c);
        engine::analytics::logEvent("left over");
        ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.failures == 1; }));
    }
    TestHttpServer up({200});
    AnalyticsDelivery delivery(config(up.url()));
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.delivered == 1; }));
    EXPECT_EQ(namesIn(up.bodies().at(0)), std::vector<std::string>{"left over"});
}

// The address says http while the configuration demands https. The event is still stored, but no
// attempt is made, even after ten batch delays.
TEST_F(AnalyticsDeliveryTest, ACollectorOfAnotherSchemeGetsNothing) {
    TestHttpServer server({200});
    DeliveryConfig c = config(server.url("http"));
    c.scheme = "https";
    AnalyticsDelivery delivery(c);
    engine::analytics::logEvent("x");
    ASSERT_TRUE(waitFor(delivery, [](const DeliveryStats& s) { return s.stored == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(delivery.status(), engine::analytics::DependencyStatus::UnavailableInvalid);
    EXPECT_TRUE(server.bodies().empty());
    EXPECT_EQ(delivery.stats().attempts, 0);
}

// The parent directory does not exist. Creating the delivery still succeeds, and the problem is
// reported only through the dependency check.
TEST_F(AnalyticsDeliveryTest, TheDependencyCheckReportsAnOutboxThatCannotBeOpened) {
    DeliveryConfig c = config();
    c.outboxPath = dir_.file("missing/dir/analytics.db");
    AnalyticsDelivery delivery(c);
    EXPECT_EQ(engine::analytics::checkAndFixDependencies().get(),
              engine::analytics::DependencyStatus::UnavailableMissing);
}

TEST_F(AnalyticsDeliveryTest, ADamagedOutboxIsSetAsideAndStartedAfresh) {
    {
        std::FILE* f = std::fopen(dir_.file("analytics.db").c_str(), "wb");
        std::fputs("this is not a database, but it is long enough to look like a header of one", f);
        std::fclose(f);
    }
    AnalyticsDelivery delivery(config());
    // get() waits for the result of the check, so the damaged file has been renamed before the
    // next line looks for it.
    EXPECT_EQ(engine::analytics::checkAndFixDependencies().get(), engine::analytics::DependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("analytics.db.damaged")));
}

// With room for no events at all, each one is refused. The two calls say so differently: logEvent
// throws and customEvent returns false.
TEST_F(AnalyticsDeliveryTest, AnOutboxThatCannotKeepUpRefusesEvents) {
    DeliveryConfig c = config();
    c.maxQueued = 0;
    AnalyticsDelivery delivery(c);
    EXPECT_THROW(engine::analytics::logEvent("x"), std::runtime_error);
    EXPECT_FALSE(engine::analytics::customEvent("y", {}));
}

}  // namespace
