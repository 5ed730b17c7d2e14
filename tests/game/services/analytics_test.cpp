// The game's way into analytics: event names as sent, failures absorbed, and
// the start-up check of the service.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "game/services/AnalyticsInitial.h"
#include "game/services/CustomAnalytics.h"
#include "services_fixture.h"

namespace services_test {
namespace {

class Analytics : public ServicesTest {};

// Each space is replaced on its own: leading and trailing ones are kept and a double space gives
// two underscores, as in "_two__spaces_".
TEST_F(Analytics, SpacesBecomeUnderscoresAndEverythingElseIsPassedOn) {
    const struct {
        const char* given;
        const char* sent;
    } rows[] = {
        {"A_ChaseMode_start_3", "A_ChaseMode_start_3"},
        {"level failed again", "level_failed_again"},
        {" two  spaces ", "_two__spaces_"},
        {"", ""},
    };
    for (const auto& row : rows) {
        // Both records are cleared for each row. Otherwise front() would return the first row's
        // event, and a log line from an earlier row could satisfy the check.
        engine::analytics::clearRecorded();
        engine::log::clearRecord();
        game::CustomAnalytics::eventMessage(row.given);
        // This has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(engine::analytics::recorded().size(), 1u) << row.given;
        const engine::analytics::Event& e = engine::analytics::recorded().front();
        EXPECT_EQ(e.channel, engine::analytics::Channel::Service);
        EXPECT_EQ(e.name, row.sent);
        EXPECT_TRUE(e.params.empty());
        EXPECT_TRUE(engine::log::contains(std::string("Analytics: ") + row.sent)) << row.given;
    }
}

TEST_F(Analytics, AFailingServiceIsLoggedAndTheEventDropped) {
    engine::analytics::setSink([](const engine::analytics::Event&) { throw std::runtime_error("outbox is full"); });
    EXPECT_NO_THROW(game::CustomAnalytics::eventMessage("A_ChaseMode_Pause_2"));
    EXPECT_TRUE(engine::log::contains("Analytics: Error in Analytics: outbox is full"));
    // The plain line with the event name stands for a sent event, so after a failure only the
    // error line may appear.
    EXPECT_FALSE(engine::log::contains("Analytics: A_ChaseMode_Pause_2"));
}

TEST_F(Analytics, TheStartUpCheckLogsOnlyWhenTheServiceCannotRun) {
    const struct {
        engine::analytics::DependencyStatus status;
        bool complains;
    } rows[] = {
        {engine::analytics::DependencyStatus::Available, false},
        {engine::analytics::DependencyStatus::UnavailableMissing, true},
        {engine::analytics::DependencyStatus::UnavailableInvalid, true},
    };
    for (const auto& row : rows) {
        const std::string status = engine::analytics::statusName(row.status);
        SCOPED_TRACE(status);
        // The wait below ends at the word "dependencies", so a line left from the previous row
        // would end it too early.
        engine::log::clearRecord();
        // The answer comes from another thread, so the captured row must live long enough. It
        // refers to an element of the array, which outlasts the loop.
        engine::analytics::setDependencyChecker([&row] { return row.status; });
        loadWith<game::AnalyticsInitial>(0);
        EXPECT_TRUE(engine::log::contains("AnalyticsInitial: start"));
        // The check answers from another thread; the component reads it in a later frame.
        for (int i = 0; i < 2000 && !engine::log::contains("dependencies"); ++i) {
            // The other thread runs in real time, which frames alone do not advance. The sleeps
            // give it about two seconds at most.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
            // An available service logs nothing to wait for, so this row stops after 51 rounds and
            // does not use up all 2000.
            if (!row.complains && i == 50) break;
        }
        EXPECT_EQ(engine::log::contains("the analytics service will not be used"), row.complains);
        EXPECT_EQ(engine::log::contains("Could not resolve all analytics dependencies: " + status), row.complains);
    }
}

}  // namespace
}  // namespace services_test
