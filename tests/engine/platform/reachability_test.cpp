// Internet reachability read from the system without sending anything: the
// kernel's default route, and NetworkManager's word where it runs; the
// monitor follows changes.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../prefs/prefs_test_support.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/reachability.h"
#include "tests/support/dbus_fake.h"

namespace {

namespace reachability = engine::platform::reachability;

// The reader drops the first line of the table as its heading, so every IPv4 table made here has
// to begin with this one.
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, ADefaultRouteThatIsUpOnARealInterface) {
    // A row counts when its destination is all zeros, its interface is not the loopback and the
    // lowest bit of its hexadecimal flags, "up", is set. Flags 0003 have that bit, 0002 do not.
    // The first case also has a local route after the default one, which must not undo the yes.
    const struct {
        const char* rows;
        bool reachable;
    } cases[] = {
        {"eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
         "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         true},
        {"wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n", false},  // a local network only
        {"eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},   // not up
        {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},       // the loopback
        {"eth0\tzzzz\t0101A8C0\t0003\t0\t0\t100\t00000000\n", false},                // garbage
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reachability::defaultRouteIn(std::string(kHeader) + c.rows), c.reachable) << c.rows;
    // Without the header line the first route is taken for it.
    EXPECT_FALSE(reachability::defaultRouteIn("eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"));

    // An IPv6 address is written as 32 hexadecimal digits without colons. All zeros with a prefix
    // length of 00 is the default route.
    const std::string zeros(32, '0');
    const std::string v6up =
        zeros + " 00 " + zeros + " 00 fe800000000000000000000000000001 00000400 00000001 " + "00000000 00000003 eth0\n";
    // This row also has the default destination, but its flags 00200200 lack the "up" bit and it
    // lies on the loopback.
    const std::string v6unreachable =
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 " + "00200200 lo\n";
    // The unusable row comes first, so the search must go on past it. The IPv6 table has no
    // heading line, and its first row is already a route.
    EXPECT_TRUE(reachability::defaultRoute6In(v6unreachable + v6up));
    EXPECT_FALSE(reachability::defaultRoute6In(v6unreachable));
}

class RouteFiles : public ::testing::Test {
protected:
    // Rewrites both files from the start. The IPv6 table is left empty so that the IPv4 row alone
    // decides.
    void routes(bool defaultRoute) {
        std::ofstream(dir_.file("route"))
            << kHeader
            << (defaultRoute ? "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                             : "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n");
        std::ofstream(dir_.file("route6")) << "";
    }
    // The default bus address leads to no socket, so NetworkManager gives no answer and the route
    // files decide.
    reachability::Sources sources(const std::string& bus = "unix:path=/nonexistent/pursuit-bus") {
        reachability::Sources s;
        s.route = dir_.file("route");
        s.route6 = dir_.file("route6");
        s.systemBus = bus;
        return s;
    }
    void TearDown() override { engine::platform::resetForTests(); }
    prefs_test::TempDir dir_;
};

TEST_F(RouteFiles, NetworkManagerWinsWhereItRunsElseTheRoutes) {
    routes(true);
    EXPECT_TRUE(reachability::read(sources()).reachable);  // no NetworkManager: the route says yes
    routes(false);
    EXPECT_FALSE(reachability::read(sources()).reachable);
    // Files that cannot be read count as having no route, so the answer is no rather than an
    // error.
    EXPECT_FALSE(reachability::read({dir_.file("missing"), dir_.file("missing6"), "unix:path=/nonexistent"}).reachable);

    dbus_fake::PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here";
    {
        dbus_fake::NetworkManager nm(bus.address(), 70);  // connected to the internet, whatever the routes say
        ASSERT_TRUE(nm.ready());
        EXPECT_TRUE(reachability::read(sources(bus.address())).reachable);
    }
    // Now the two sources disagree the other way round: the routes say yes and state 60 says no.
    // The earlier service has left the bus at the end of its scope.
    routes(true);
    dbus_fake::NetworkManager nm(bus.address(), 60);  // a network without the internet behind it
    ASSERT_TRUE(nm.ready());
    const reachability::Reading r = reachability::read(sources(bus.address()));
    EXPECT_FALSE(r.reachable);
    EXPECT_EQ(r.how, "NetworkManager state 60");
}

TEST_F(RouteFiles, TheMonitorFollowsTheSystemAndLogsEachChange) {
    routes(false);
    engine::log::clearRecord();
    // The starting value is the opposite of what the route file says, so the monitor's first
    // reading is already a change and gets its log line.
    engine::platform::setInternetReachable(true);
    // Polls for at most 400 times 5 ms, about two seconds, since the monitor changes the value at
    // its own pace.
    auto until = [](bool reachable) {
        for (int i = 0; i < 400 && engine::platform::internetReachable() != reachable; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return engine::platform::internetReachable() == reachable;
    };
    {
        // The monitor ends with this scope, before the log lines are counted, so that none can be
        // added during the count.
        reachability::Monitor monitor(sources(), 0.02);
        EXPECT_TRUE(until(false));
        routes(true);
        EXPECT_TRUE(until(true));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several readings, one change
    }
    EXPECT_TRUE(engine::log::contains("internet: not reachable (no default route)"));
    EXPECT_TRUE(engine::log::contains("internet: reachable (a default route)"));
    int lines = 0;
    for (const std::string& l : engine::log::lines()) lines += l.find("internet: ") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

}  // namespace
