// Showing the reminders that are due: each once, oldest first, marked shown in
// the file; a missing service shows none and marks none; a refused one waits;
// a file from before reminders were shown is taken as it is.

#include <gtest/gtest.h>

#include <chrono>

#include "../prefs/prefs_test_support.h"
#include "engine/platform/notifications.h"
#include "engine/platform/sqlite_db.h"

namespace {

namespace notifications = engine::notifications;
using notifications::ShowResult;

int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Inside this fixture the bare name Delivery means the fixture itself, so the result type has to
// be written as notifications::Delivery.
class Delivery : public ::testing::Test {
protected:
    // Three reminders: due an hour ago, due a minute ago, due tomorrow.
    void SetUp() override {
        // The schedule is shared by the whole process, so it is reset before each test as well as
        // after it.
        notifications::resetForTests();
        ASSERT_TRUE(notifications::open(path_));
        // The reminder due first is scheduled second and has the higher identifier. Delivery in
        // order of scheduling or of identifier would give "second" before "first" and be caught.
        for (auto [id, delay, title] : {std::tuple{1, int64_t{-60}, "second"}, std::tuple{2, int64_t{-3600}, "first"},
                                        std::tuple{3, int64_t{86400}, "tomorrow"}}) {
            notifications::Notification n;
            n.identifier = id;
            n.delaySeconds = delay;
            n.title = title;
            n.message = std::string(title) + " message";
            notifications::schedule(n);
        }
        // The schedule is closed so that deliverDue works from the file alone, by its path, as it
        // would with no schedule open.
        notifications::close();
    }
    void TearDown() override { notifications::resetForTests(); }

    // Shows through `result`, recording the titles offered.
    notifications::Delivery deliver(ShowResult result, std::vector<std::string>& offered) {
        return notifications::deliverDue(path_, now(), [&](const notifications::Notification& n, std::string& why) {
            offered.push_back(n.title);
            // A reason is given for every result, including Shown, where the tests expect error to
            // stay empty. For NoService it comes back as noServiceDetail.
            why = "because";
            return result;
        });
    }
    // Reads the flags back from the file instead of from the delivery's result, so it shows what
    // the next delivery will find.
    std::vector<bool> shownFlags() {
        std::vector<notifications::Notification> all;
        std::string error;
        EXPECT_TRUE(notifications::readSchedule(path_, all, error)) << error;
        std::vector<bool> flags;
        for (const auto& n : all) flags.push_back(n.shown);
        return flags;
    }

    // dir_ must stay declared before path_, because members are initialised in order of
    // declaration and path_ is made from it.
    prefs_test::TempDir dir_;
    std::string path_ = dir_.file("notifications.db");
};

TEST_F(Delivery, WhatIsDueIsShownOnceOldestFirstAndMarkedShown) {
    std::vector<std::string> offered;
    notifications::Delivery d = deliver(ShowResult::Shown, offered);
    EXPECT_EQ(offered, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(shownFlags(), (std::vector<bool>{true, true, false}));
    // deliver appends to the list, so it is emptied before the second run; otherwise the first
    // run's titles would look like repeats.
    offered.clear();
    d = deliver(ShowResult::Shown, offered);
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(d.shown.empty());
}

TEST_F(Delivery, NoServiceShowsAndMarksNothingARefusalWaitsForTheNextTime) {
    std::vector<std::string> offered;
    notifications::Delivery d = deliver(ShowResult::NoService, offered);
    EXPECT_EQ(offered, (std::vector<std::string>{"first"}));  // the first answer ends it
    EXPECT_TRUE(d.noService);
    EXPECT_EQ(d.noServiceDetail, "because");
    EXPECT_EQ(shownFlags(), (std::vector<bool>{false, false, false}));
    offered.clear();
    // Unlike NoService, a refusal does not end the run: both due reminders are offered. "first" is
    // offered here again because the run before left it unmarked.
    d = deliver(ShowResult::Failed, offered);
    EXPECT_EQ(offered, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(d.refused.size(), 2u);
    EXPECT_EQ(shownFlags(), (std::vector<bool>{false, false, false}));
}

TEST_F(Delivery, AFileFromBeforeShowingIsTakenAsItIs) {
    {
        std::string error;
        // The inner scope closes this connection before deliverDue opens the same file.
        auto db = engine::platform::SqliteDb::open(dir_.file("old.db"), error);
        ASSERT_TRUE(db) << error;
        // The table has no column for whether a reminder was shown. The row's fire_at of 100 is
        // long past while its delay is a whole day, so it is due only if fire_at is what counts,
        // and it is taken as not yet shown.
        ASSERT_TRUE(db->exec(
            "CREATE TABLE scheduled(seq INTEGER PRIMARY KEY AUTOINCREMENT, identifier INTEGER NOT NULL,"
            " delay_seconds INTEGER NOT NULL, fire_at INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,"
            " ticker TEXT NOT NULL, sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, lights INTEGER NOT NULL,"
            " small_icon TEXT NOT NULL, small_icon_color TEXT NOT NULL, large_icon TEXT NOT NULL);"
            "INSERT INTO scheduled(identifier, delay_seconds, fire_at, title, message, ticker, sound, vibrate,"
            " lights, small_icon, small_icon_color, large_icon) VALUES(7, 86400, 100, 'old', 'm', 'Ticker', 1, 1, 1,"
            " 'bell', '0 0.5 0 1', 'app_icon')"));
    }
    std::vector<std::string> offered;
    const notifications::Delivery d =
        notifications::deliverDue(dir_.file("old.db"), now(), [&](const notifications::Notification& n, std::string&) {
            offered.push_back(n.title);
            return ShowResult::Shown;
        });
    EXPECT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(offered, (std::vector<std::string>{"old"}));
    std::vector<notifications::Notification> all;
    std::string error;
    ASSERT_TRUE(notifications::readSchedule(dir_.file("old.db"), all, error)) << error;
    ASSERT_EQ(all.size(), 1u);
    // The flag being true after a fresh read means the delivery stored it in a file whose table
    // was created without a place for it.
    EXPECT_TRUE(all[0].shown);
}

}  // namespace
