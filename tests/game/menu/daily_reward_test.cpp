// The daily reward: its ladder over simulated days, the day test and the
// stored date in both of its text forms.

#include "game/menu/DailyRewardCheck.h"
#include "game/menu/local_clock.h"
#include "game/menu/play_date.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;
using game::LocalDateTime;

namespace {

// Works on a count of seconds, so month ends need no care here. Fractions of an hour are cut to
// whole seconds: 47.5 hours adds 171000.
LocalDateTime plusHours(const LocalDateTime& t, double hours) {
    return game::fromWallSeconds(game::wallSeconds(t) + static_cast<int64_t>(hours * 3600));
}

class DailyRewardTest : public MenuTest {
protected:
    // Removes the fixed clock before the base clean-up, so the simulated date does not reach later
    // tests.
    void TearDown() override {
        game::local_clock::setForTests(std::nullopt);
        MenuTest::TearDown();
    }
    // One menu start at `now`.
    void startMenuAt(const LocalDateTime& now) {
        // The clock has to be set before the scene loads, because the component compares dates as
        // it starts.
        game::local_clock::setForTests(now);
        rt.loadSceneNow("menu", [&](engine::Scene&) {
            reward = engine::GameObject::create("DailyReward")->addComponent<game::DailyRewardCheck>();
            objects = fillReferences(*reward);
        });
        // The panel is closed by hand before the first frame, so if it is open afterwards the
        // component opened it.
        obj("DailyRewradPanel")->setActive(false);
        frames(1);
    }
    bool dialogOpen() const { return active("DailyRewradPanel"); }
    // Gives the zero-based step when exactly one highlight is on: Blink_img3 alone gives 2. With
    // several on it gives the negated count, so a scene left with all ten on gives -10.
    int highlighted() const {
        int shown = -1, count = 0;
        for (int i = 1; i <= 10; ++i)
            if (active("Blink_img" + std::to_string(i))) shown = i - 1, ++count;
        return count == 1 ? shown : -count;
    }
    game::DailyRewardCheck* reward = nullptr;
    // An afternoon hour, so that the 24-hour and 12-hour texts of the same moment differ.
    const LocalDateTime day0{2026, 3, 7, 15, 0, 0};
};

}  // namespace

// The first stamp is zero-padded on a 24-hour clock; the general form is unpadded with AM or PM.
// Midnight becomes 12:00:00 AM and half past noon 12:30:59 PM, the two cases where adding or
// dropping 12 goes wrong easily. Both texts must read back to the same moment.
TEST(PlayDateText, FormsWrittenAndRead) {
    struct Row {
        LocalDateTime t;
        const char* first;
        const char* general;
    };
    const Row rows[] = {
        {{2026, 3, 7, 15, 4, 5}, "03/07/2026 15:04:05", "3/7/2026 3:04:05 PM"},
        {{2026, 12, 31, 0, 0, 0}, "12/31/2026 00:00:00", "12/31/2026 12:00:00 AM"},
        {{2027, 1, 1, 12, 30, 59}, "01/01/2027 12:30:59", "1/1/2027 12:30:59 PM"},
        {{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59", "2/29/2024 11:59:59 PM"},
        {{2025, 10, 10, 9, 0, 1}, "10/10/2025 09:00:01", "10/10/2025 9:00:01 AM"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.first);
        EXPECT_EQ(game::play_date::firstStamp(r.t), r.first);
        EXPECT_EQ(game::play_date::generalText(r.t), r.general);
        EXPECT_EQ(game::play_date::parse(r.first), r.t);
        EXPECT_EQ(game::play_date::parse(r.general), r.t);
    }
}

TEST(PlayDateText, OlderTwelveHourStampsReadWithTheirHourAsWritten) {
    // Written at 15:04:05 by the old first stamp: no marker, so it reads as 03:04:05.
    EXPECT_EQ(game::play_date::parse("03/07/2026 03:04:05"), (LocalDateTime{2026, 3, 7, 3, 4, 5}));
    // Without a marker, 12 means noon and is not turned into midnight. With a marker the hour is
    // converted, 3 pm to 15, and lower case is accepted.
    EXPECT_EQ(game::play_date::parse("03/07/2026 12:00:00"), (LocalDateTime{2026, 3, 7, 12, 0, 0}));
    EXPECT_EQ(game::play_date::parse("3/7/2026 3:04:05 pm"), (LocalDateTime{2026, 3, 7, 15, 4, 5}));
}

// Unfit text gives no value instead of a corrected one. The list covers months and days that do
// not exist, February 29 outside a leap year, hours that do not fit their marker, missing seconds,
// years without exactly four digits, a number too large for an int, and text left over after the
// marker.
TEST(PlayDateText, AnythingElseIsUnreadable) {
    for (const char* text :
         {"", "garbage", "13/01/2026 10:00:00", "00/01/2026 10:00:00", "02/30/2026 10:00:00", "02/29/2025 10:00:00",
          "1/1/2026 24:00:00", "1/1/2026 13:00:00 PM", "1/1/2026 0:00:00 AM", "1/1/2026 10:00", "1/1/2026 10:60:00",
          "1/1/2026 10:00:00 XM", "1/1/2026 10:00:00 x", "1/1/20266 10:00:00", "1/1/26 10:00:00",
          "99999999999999999999/1/2026 10:00:00", "2026-03-07 10:00:00", "1/1/2026", "1/1/2026 10:00:00 AM PM"}) {
        EXPECT_EQ(game::play_date::parse(text), std::nullopt) << text;
    }
}

// Opening the dialog, not claiming, sets FTime and writes the date. Claiming step 0 adds 100 to
// the 50 held and moves the stored step to 1.
TEST_F(DailyRewardTest, FirstStartOpensOnceAndClaimingPaysTheFirstStep) {
    Prefs::setInt("CashDB", 50);
    startMenuAt(day0);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(Prefs::getInt("FTime"), 1);
    EXPECT_EQ(Prefs::getString("PlayDate"), "03/07/2026 15:00:00") << "24-hour clock";
    reward->DailyReward_Claim_Btn_Click();
    EXPECT_EQ(Prefs::getInt("CashDB"), 150);
    EXPECT_EQ(text("ScoreText").text, "150");
    EXPECT_EQ(Prefs::getInt("ClaimRewardDB"), 1);
    EXPECT_FALSE(dialogOpen());
}

// Step k pays 100 * (k + 1), so one full ladder is worth 5500. Days 11 and 12 start again with 100
// and 200, which makes the 300 in the final sum.
TEST_F(DailyRewardTest, OneClaimADayClimbsTheLadderAndWrapsAfterTheTenthStep) {
    startMenuAt(day0);
    int cash = 0;
    for (int day = 0; day < 12; ++day) {
        SCOPED_TRACE(day);
        // Each start comes exactly 24 hours after the previous one, the shortest wait that opens
        // the dialog.
        if (day > 0) startMenuAt(plusHours(day0, 24.0 * day));
        ASSERT_TRUE(dialogOpen());
        int step = day % 10;
        EXPECT_EQ(highlighted(), step);
        reward->DailyReward_Claim_Btn_Click();
        cash += 100 * (step + 1);
        EXPECT_EQ(Prefs::getInt("CashDB"), cash);
        EXPECT_EQ(Prefs::getInt("ClaimRewardDB"), step == 9 ? 0 : step + 1);
    }
    EXPECT_EQ(cash, 5500 + 300);
}

// The rows depend on their order, since each opening writes a new date to measure from. After the
// opening at 24, the start at 47.5 is only 23.5 hours later and stays closed, while 48 completes a
// day. After 200, the start at 199 lies before the stored date.
TEST_F(DailyRewardTest, ADayIsTwentyFourHoursFromWhenTheDialogLastOpened) {
    struct Row {
        double hours;
        bool opens;
    };
    // Hours after the first opening at 15:00.
    const Row rows[] = {{1, false},    {12, false}, {23, false}, {23.99, false}, {24, true},
                        {47.5, false}, {48, true},  {200, true}, {199, false}};  // a clock set back opens nothing
    startMenuAt(day0);
    reward->DailyReward_Cancel_Btn_Click();
    EXPECT_FALSE(dialogOpen());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hours);
        startMenuAt(plusHours(day0, r.hours));
        EXPECT_EQ(dialogOpen(), r.opens);
        if (r.opens) {
            // Later openings store the general form, whereas the very first one stores the padded
            // stamp, so the reader has to cope with both.
            EXPECT_EQ(Prefs::getString("PlayDate"), game::play_date::generalText(plusHours(day0, r.hours)));
            reward->DailyReward_Cancel_Btn_Click();
        }
    }
    EXPECT_EQ(Prefs::getInt("ClaimRewardDB"), 0) << "closing without claiming keeps the step";
    EXPECT_EQ(Prefs::getInt("CashDB"), 0);
}

// A save from before the 24-hour first stamp: written at 15:00 as "03:00:00".
// It still loads; its day runs from 03:00, as its text says.
TEST_F(DailyRewardTest, AnOlderTwelveHourStampStillLoads) {
    Prefs::setInt("FTime", 1);
    Prefs::setString("PlayDate", "03/07/2026 03:00:00");
    // One minute short of 24 hours after 03:00; the next start lands exactly on it.
    startMenuAt({2026, 3, 8, 2, 59, 0});
    EXPECT_FALSE(dialogOpen());
    startMenuAt({2026, 3, 8, 3, 0, 0});
    EXPECT_TRUE(dialogOpen());
}

TEST_F(DailyRewardTest, AnUnreadableDateOpensNothingAndChangesNothing) {
    for (const char* stored : {"garbage", "", "13/45/2026 99:99:99", "99999999999999999999999"}) {
        SCOPED_TRACE(stored);
        newRow();
        // With FTime at 1 this is not a first start, so the stored date decides whether the dialog
        // opens.
        Prefs::setInt("FTime", 1);
        Prefs::setInt("ClaimRewardDB", 4);
        Prefs::setString("PlayDate", stored);
        // A readable date would be far more than a day old by now, so only the failed reading can
        // keep the dialog shut.
        startMenuAt(plusHours(day0, 1000));
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(Prefs::getString("PlayDate"), stored);
        EXPECT_EQ(Prefs::getInt("ClaimRewardDB"), 4);
        EXPECT_EQ(Prefs::getInt("FTime"), 1);
    }
}

// Valid steps run from 0 to 9. A stored value beyond either end still opens the dialog once a day
// has passed, but the claim leaves the 70 cash alone and stores 0, which puts the next claim back
// on the first step.
TEST_F(DailyRewardTest, AStepOutsideTheLadderPaysNothingAndStartsAgain) {
    for (int stored : {10, 12, -1, -5}) {
        SCOPED_TRACE(stored);
        newRow();
        Prefs::setInt("FTime", 1);
        Prefs::setString("PlayDate", game::play_date::generalText(day0));
        Prefs::setInt("ClaimRewardDB", stored);
        Prefs::setInt("CashDB", 70);
        startMenuAt(plusHours(day0, 25));
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(highlighted(), -10) << "highlights left as the scene has them";
        reward->DailyReward_Claim_Btn_Click();
        EXPECT_EQ(Prefs::getInt("CashDB"), 70);
        EXPECT_EQ(Prefs::getInt("ClaimRewardDB"), 0);
    }
}
