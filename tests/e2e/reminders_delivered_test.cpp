// `pursuit --deliver-reminders` as the package's daily timer runs it, on a
// D-Bus session of the test's own with a stand-in notification service: what
// is due is shown once and marked shown; with no service, or no session bus at
// all, it says so in one line, shows nothing and ends well.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/notifications.h"
#include "tests/e2e/game_process.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/dbus_fake.h"

namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the test's life and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Delivered {
    int status;
    std::string out;
};
Delivered deliver(const std::string& dataDir) {
    e2e::GameProcess game({"--deliver-reminders", "--data-dir", dataDir});
    EXPECT_TRUE(game.started());
    std::string out = game.drain();
    return {game.wait(), out};
}

void scheduleIn(const std::string& dataDir, int identifier, int64_t delaySeconds, const char* title) {
    engine::notifications::resetForTests();
    ASSERT_TRUE(engine::notifications::open(dataDir + "/notifications.db"));
    engine::notifications::Notification n;
    n.identifier = identifier;
    n.delaySeconds = delaySeconds;
    n.title = title;
    n.message = "Come and Chase the Criminal Car";
    engine::notifications::schedule(n);
    engine::notifications::close();
}

std::vector<bool> shownIn(const std::string& dataDir) {
    std::vector<engine::notifications::Notification> all;
    std::string error;
    EXPECT_TRUE(engine::notifications::readSchedule(dataDir + "/notifications.db", all, error)) << error;
    std::vector<bool> shown;
    for (const auto& n : all) shown.push_back(n.shown);
    return shown;
}

TEST(RemindersDelivered, WhatIsDueIsShownOnceThroughTheNotificationService) {
    engine::log::setEcho(false);
    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    dbus_fake::Notifications service(bus.address());
    ASSERT_TRUE(service.ready());
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    prefs_test::TempDir data;
    scheduleIn(data.path(), 11, -120, "Chance to win a new Car?");
    scheduleIn(data.path(), 12, 7 * 86400, "Long Time No See?");  // next week

    Delivered r = deliver(data.path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Shown: \"Chance to win a new Car?\""), std::string::npos) << r.out;
    auto shown = service.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "Chance to win a new Car?");
    EXPECT_EQ(shown[0].body, "Come and Chase the Criminal Car");
    EXPECT_EQ(shown[0].appName, "Pursuit");
    EXPECT_EQ(shownIn(data.path()), (std::vector<bool>{true, false}));

    r = deliver(data.path());  // the next day's run: nothing new is due
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("No reminders are due."), std::string::npos) << r.out;
    EXPECT_EQ(service.shown().size(), 1u);
}

TEST(RemindersDelivered, WithNoServiceOrNoBusOneLineSaysSoAndNothingIsMarked) {
    engine::log::setEcho(false);
    prefs_test::TempDir data;
    scheduleIn(data.path(), 21, -60, "Last Chance to win a new Car");
    {
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", nullptr);
        ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent");
        const Delivered r = deliver(data.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "pursuit: no notification service (no session bus); the reminders wait for the next run\n");
    }
    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    const Delivered r = deliver(data.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("no notification service (org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos)
        << r.out;
    EXPECT_EQ(shownIn(data.path()), (std::vector<bool>{false}));
    // A data directory that was never played in: nothing is due, nothing is made.
    const Delivered none = deliver(data.file("never-played"));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "No reminders are due.\n");
    EXPECT_FALSE(std::filesystem::exists(data.file("never-played")));
}

}  // namespace
