// The D-Bus side of the platform on a private bus of the test's own: a
// notification reaches the service with its words, and the cases where no
// service is there; NetworkManager's state, or none when it is not running.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/dbus_client.h"
#include "tests/support/dbus_fake.h"

namespace {

namespace dbus = engine::platform::dbus;

TEST(DbusClient, ANotificationReachesTheServiceWithItsWords) {
    // Every test here starts its own bus, so the desktop's real services take no part. An empty
    // address means no daemon could be started, and the test is then skipped rather than failed.
    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    dbus_fake::Notifications service(bus.address());
    // The service has to be on the bus before notify is called, or the call would end as
    // NoService.
    ASSERT_TRUE(service.ready());
    dbus::DesktopNotification n{"Pursuit", "org.pursuitgame.Pursuit", "Long Time No See?",
                                "City Traffic cars are waiting for your responce"};
    std::string detail;
    EXPECT_EQ(dbus::notify(n, detail, bus.address()), dbus::NotifyResult::Shown) << detail;
    const auto shown = service.shown();
    // This one is an ASSERT because shown[0] is read next, and an empty list would make that an
    // invalid access.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, "Pursuit");
    EXPECT_EQ(shown[0].icon, "org.pursuitgame.Pursuit");
    EXPECT_EQ(shown[0].summary, "Long Time No See?");
    EXPECT_EQ(shown[0].body, "City Traffic cars are waiting for your responce");
}

TEST(DbusClient, NoServiceOnTheBusOrNoBusAtAll) {
    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    std::string detail;
    // The bus runs but nobody offers notifications on it, so the bus's own ServiceUnknown error
    // ends up in detail. The call after it cannot connect at all, and both count as NoService.
    EXPECT_EQ(dbus::notify({"Pursuit", "", "a", "b"}, detail, bus.address()), dbus::NotifyResult::NoService);
    EXPECT_NE(detail.find("ServiceUnknown"), std::string::npos) << detail;
    EXPECT_EQ(dbus::notify({"Pursuit", "", "a", "b"}, detail, "unix:path=/nonexistent/pursuit-bus"),
              dbus::NotifyResult::NoService);

    // No session bus in the environment: nothing is started to make one.
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The values are copied into strings because the pointers from getenv may go stale once the
    // environment is changed below. An empty optional records that the variable was not set.
    const std::optional<std::string> savedSession = session ? std::optional<std::string>(session) : std::nullopt;
    const std::optional<std::string> savedRuntime = runtime ? std::optional<std::string>(runtime) : std::nullopt;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Unsetting the session variable alone is not enough, since a session bus may also be found
    // through its socket in the runtime directory. A folder that does not exist rules that out.
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EXPECT_EQ(dbus::sessionBusAddress(), "");
    EXPECT_EQ(dbus::notify({"Pursuit", "", "a", "b"}, detail), dbus::NotifyResult::NoService);
    EXPECT_EQ(detail, "no session bus");
    // No else branch is needed here: the variable was unset above, so one that was missing at the
    // start is still missing.
    if (savedSession) setenv("DBUS_SESSION_BUS_ADDRESS", savedSession->c_str(), 1);
    if (savedRuntime)
        setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST(DbusClient, NetworkManagerStateOrNoneWhenItIsNotRunning) {
    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    EXPECT_EQ(dbus::networkManagerState(bus.address()), std::nullopt);
    {
        // The inner scope ends this service before the next one is made on the same bus. The
        // states differ, 70 then 20, so an answer kept from the first call would be noticed.
        dbus_fake::NetworkManager nm(bus.address(), 70);
        ASSERT_TRUE(nm.ready());
        EXPECT_EQ(dbus::networkManagerState(bus.address()), 70u);
    }
    dbus_fake::NetworkManager nm(bus.address(), 20);
    ASSERT_TRUE(nm.ready());
    EXPECT_EQ(dbus::networkManagerState(bus.address()), 20u);
}

}  // namespace
