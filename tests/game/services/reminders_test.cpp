// Return reminders: four notifications after each departure, none while the
// game runs, and none at all off Android.

#include <gtest/gtest.h>

#include <climits>

#include "../../engine/prefs/prefs_test_support.h"
#include "game/menu/reminder_switch.h"
#include "game/services/LocalNotficationAndroidNew.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using engine::notifications::pending;

// Takes the reminder component through starts, pauses, returns and confirmed exits, and checks the
// list of pending notifications and the counts of cancel and schedule calls. On Android a start or
// a return empties the list, and a pause or QuitYes() leaves four new entries in place of any
// older ones. The list and the counts belong to the notifications module and not to the scene, so
// they are reset after each test.
class Reminders : public ServicesTest {
protected:
    void TearDown() override {
        engine::notifications::resetForTests();
        ServicesTest::TearDown();
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& n : pending()) out.push_back(n.title);
        return out;
    }
};

constexpr int64_t kDay = 86400;

TEST_F(Reminders, EachDepartureLeavesExactlyFourPending) {
    auto* reminders = loadWith<game::LocalNotficationAndroidNew>(1);
    EXPECT_EQ(engine::notifications::cancelCount(), 1);  // the start cancels what an earlier run left
    EXPECT_TRUE(pending().empty());
    rt_.setApplicationPaused(true);
    EXPECT_EQ(pending().size(), 4u);
    rt_.setApplicationPaused(false);
    EXPECT_TRUE(pending().empty());
    // Leave and come back twice: only the last departure counts.
    rt_.setApplicationPaused(true);
    rt_.setApplicationPaused(false);
    rt_.setApplicationPaused(true);
    EXPECT_EQ(pending().size(), 4u);
    // Paused, then the exit confirmed: four, not eight.
    reminders->QuitYes();
    EXPECT_EQ(pending().size(), 4u);
    // Counts everything ever scheduled, including what was cancelled later: three pauses and one
    // confirmed exit, four each, make 16.
    EXPECT_EQ(engine::notifications::scheduleCount(), 16);
}

// The Options' "Reminders" line: off, what is scheduled goes and no
// departure schedules anything; on again, departures schedule as before.
TEST_F(Reminders, TheOptionsLineTurnsThemOffAndOn) {
    game::LocalNotficationAndroidNew* reminders = nullptr;
    game::ReminderSwitch* line = nullptr;
    GameObject *onButton = nullptr, *offButton = nullptr;
    load(
        [&] {
            reminders = GameObject::create("Services")->addComponent<game::LocalNotficationAndroidNew>();
            onButton = GameObject::create("RemindersONBtn");
            offButton = GameObject::create("RemindersOffBtn");
            line = GameObject::create("Options")->addComponent<game::ReminderSwitch>();
            line->RemindersONBtn = onButton;
            line->RemindersOffBtn = offButton;
        },
        1);
    EXPECT_TRUE(onButton->activeSelf());  // a new save has them on
    EXPECT_FALSE(offButton->activeSelf());
    reminders->QuitYes();
    ASSERT_EQ(pending().size(), 4u);

    // The handler belongs to the button shown while reminders are on, so it turns them off. The
    // setting and the pending list change at once, but the two buttons follow on the next frame.
    line->RemindersONClick();
    EXPECT_EQ(Prefs::getString(keys::Reminders), "False");
    EXPECT_TRUE(pending().empty());
    frames(1);
    EXPECT_FALSE(onButton->activeSelf());
    EXPECT_TRUE(offButton->activeSelf());
    // Tries both ways of leaving, since a pause and QuitYes() each schedule on their own and both
    // must respect the switch.
    rt_.setApplicationPaused(true);
    reminders->QuitYes();
    EXPECT_TRUE(pending().empty());

    // Comes back first, so that the pause further down is a new departure and not a repeat of the
    // current state.
    rt_.setApplicationPaused(false);
    line->RemindersOffClick();
    EXPECT_EQ(Prefs::getString(keys::Reminders), "True");
    frames(1);
    EXPECT_TRUE(onButton->activeSelf());
    rt_.setApplicationPaused(true);
    EXPECT_EQ(pending().size(), 4u);
}

TEST_F(Reminders, TheFourRemindersCarryTheirTextsDelaysAndLooks) {
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        auto* reminders = loadWith<game::LocalNotficationAndroidNew>(1);
        EXPECT_TRUE(reminders->Number == 1 || reminders->Number == 2);
        // The start picks 1 or 2 by itself, so the test overwrites the pick to see both texts.
        // Just the first reminder depends on it; the other three stay the same.
        reminders->Number = number;
        reminders->QuitYes();
        ASSERT_EQ(pending().size(), 4u);
        const struct {
            int64_t days;
            const char* title;
            const char* message;
        } expected[] = {
            {1, number == 1 ? "Chance to win a new Car?" : "You haven't busted any criminal today",
             number == 1 ? "Come and Smash the Criminal Car" : "Chance to unlock a new Car?"},
            {7, "Chance to win a new Car?", "Come and Chase the Criminal Car"},
            {15, "Long Time No See?", "City Traffic cars are waiting for your responce"},
            {30, "Last Chance to win a new Car", "Come and chase the criminals"},
        };
        for (size_t i = 0; i < 4; ++i) {
            const auto& n = pending()[i];
            // The list keeps the order of the delays, and days become seconds: the second entry
            // expects 7 * 86400 = 604800.
            EXPECT_EQ(n.delaySeconds, expected[i].days * kDay);
            EXPECT_EQ(n.title, expected[i].title);
            EXPECT_EQ(n.message, expected[i].message);
            EXPECT_EQ(n.ticker, "Ticker");
            EXPECT_TRUE(n.sound && n.vibrate && n.lights);
            EXPECT_EQ(n.smallIcon, "bell");
            EXPECT_EQ(n.smallIconColor, (engine::Color{0, 0.5f, 0, 1}));
            EXPECT_EQ(n.largeIcon, "app_icon");
            EXPECT_GE(n.identifier, 0);
            // INT_MAX itself is excluded, so identifiers run from 0 to INT_MAX - 1.
            EXPECT_LT(n.identifier, INT_MAX);
        }
    }
}

TEST_F(Reminders, NothingIsScheduledOrCancelledOffAndroid) {
    for (PlatformKind kind : {PlatformKind::IPhone, PlatformKind::Desktop}) {
        SCOPED_TRACE(engine::platform::kindName(kind));
        // Brings both counts back to zero for each platform, so the zeros checked at the end
        // belong to this pass alone.
        engine::notifications::resetForTests();
        engine::platform::setKind(kind);
        auto* reminders = loadWith<game::LocalNotficationAndroidNew>(1);
        EXPECT_TRUE(reminders->Number == 1 || reminders->Number == 2);
        rt_.setApplicationPaused(true);
        reminders->QuitYes();
        // Calls the scheduling method directly as well, so the platform check cannot sit in the
        // pause and exit paths alone.
        reminders->NotifiSendCallFuncc();
        rt_.setApplicationPaused(false);
        EXPECT_EQ(engine::notifications::cancelCount(), 0);
        EXPECT_EQ(engine::notifications::scheduleCount(), 0);
    }
}

TEST_F(Reminders, TheScheduleIsKeptOnDiskForTheNextRun) {
    prefs_test::TempDir dir;
    const std::string file = dir.file("notifications.db");
    ASSERT_TRUE(engine::notifications::open(file));
    loadWith<game::LocalNotficationAndroidNew>(1);
    rt_.setApplicationPaused(true);
    // Takes a copy, because the list is compared with the file after the module has been closed.
    const std::vector<engine::notifications::Notification> scheduled = pending();
    engine::notifications::close();

    std::vector<engine::notifications::Notification> read;
    std::string error;
    ASSERT_TRUE(engine::notifications::readSchedule(file, read, error)) << error;
    EXPECT_EQ(read, scheduled);
    // The next run takes the file over, and its start clears it.
    ASSERT_TRUE(engine::notifications::open(file));
    EXPECT_EQ(pending().size(), 4u);
    // The file is read again without closing the module first, so the cancel made by the start
    // must already have reached the disk.
    loadWith<game::LocalNotficationAndroidNew>(1);
    read.clear();
    ASSERT_TRUE(engine::notifications::readSchedule(file, read, error));
    EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace services_test
