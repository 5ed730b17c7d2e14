// Results of a won level: stars and bonus, pay, unlock keys, the rate offer,
// and Next.

#include <climits>

#include "game/state/payouts.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::Time;
using LevelResults = LevelTest;

// Starts a level, then wins it in one frame with `timeLeft` on the clock.
LevelScene winWith(engine::Runtime& rt, int gameMode, float timeLeft) {
    // Destruction (mode 3) has its own level scene at build index 3; the other modes share the one
    // at index 2.
    LevelScene s = loadLevel(rt, gameMode == 3 ? 3 : 2);
    // Both frames have zero length, so the rating sees exactly the time written to the timer. With
    // a real frame the row at 96 would drop just below the bound and earn two stars instead of
    // none.
    rt.frame(0);
    s.gm->timer = timeLeft;
    // A cop chase is won through the game's own check, by emptying the health bar; the other modes
    // are won by raising the flag directly.
    if (gameMode == 0)
        s.healthbar->setFillAmount(0);
    else
        s.gm->LevelClear = true;
    rt.frame(0);
    return s;
}

// Checks the three pairs of lit and dark badges of one dialog. With lit = 2 and switched true,
// Badge_1, Badge_2 and Badge_Dark_3 must be active and the other three hidden. With switched
// false, all six must still be active and lit has no effect.
void expectStars(const LevelScene& s, const char* prefix, int lit, bool switched) {
    for (int k = 1; k <= 3; ++k) {
        const std::string badge = std::string(prefix) + "Badge_" + std::to_string(k);
        const std::string dark = std::string(prefix) + "Badge_Dark_" + std::to_string(k);
        // Authored active; a rating switches each pair one way or the other.
        EXPECT_EQ(s.active(badge), !switched || k <= lit) << badge;
        EXPECT_EQ(s.active(dark), !switched || k > lit) << dark;
    }
}

// The bounds are the level's full time, 0.4 of it and a third of it: 240 s gives 240, 96 and 80.
// Three stars lie between the first two, two stars between the last two, and one star below the
// third, down to a floor that 2.5 s clears and 2 s does not. A time exactly on a bound belongs to
// no band, so 96 earns nothing while 96.5 earns three stars and 90 earns two.
TEST_F(LevelResults, StarsAndBonusWithStrictBounds) {
    const struct {
        int gameMode, level;
        float timeLeft;
        int stars, bonus;
    } rows[] = {
        // Cop chase level with 240 s: thresholds 240, 96 and 80.
        {0, 3, 150, 3, 300},
        {0, 3, 96.5f, 3, 300},
        {0, 3, 96, 0, 0},
        {0, 3, 90, 2, 100},
        {0, 3, 80, 0, 0},
        {0, 3, 50, 1, 0},
        {0, 3, 2.5f, 1, 0},
        {0, 3, 2, 0, 0},
        {0, 3, 1.5f, 0, 0},
        {0, 3, 240, 0, 0},
        // Drift level 1 (100 s): 100, 40 and 33.33; two stars pay 200.
        {1, 1, 35, 2, 200},
        {1, 1, 70, 3, 300},
        {1, 1, 20, 1, 0},
        {1, 1, 40, 0, 0},
        // Destruction level 1 (200 s): 200, 80 and 66.67.
        {3, 1, 70, 2, 100},
        {3, 1, 150, 3, 300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.gameMode << " at " << row.timeLeft);
        choose(row.gameMode, row.level);
        LevelScene s = winWith(rt_, row.gameMode, row.timeLeft);
        EXPECT_EQ(s.gm->BounsScore, row.bonus);
        // A result without stars leaves the badges untouched instead of switching to three dark
        // ones, so a row with 0 stars expects both halves of each pair still active.
        expectStars(s, row.gameMode == 1 ? "Drift" : "Chase", row.stars, row.stars > 0);
        expectStars(s, row.gameMode == 1 ? "Chase" : "Drift", 0, false);  // the other dialog's stars stay
        const char* bonusText = row.gameMode == 1 ? "DriftBonusScoreText" : "BonusScoreText";
        EXPECT_EQ(s.text(bonusText), std::to_string(row.bonus));
    }
}

// With 150 s left of 240 the bonus is 300, so the level earns 150 + 300 - 30 = 420. The total and
// the debt are written in the frame of the win, but the cash and the dialog wait for the banner to
// end.
TEST_F(LevelResults, CopChasePaysAfterTheBustedBanner) {
    choose(0, 3);
    Prefs::setInt(keys::CashDB, 1000);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    Prefs::setInt(keys::ScoreEarnedDB, 150);
    Prefs::setInt(keys::ScoreDeductedDB, 30);
    s.gm->timer = 150;
    s.healthbar->setFillAmount(0);
    rt_.frame(kFrame);
    EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), 420);
    EXPECT_TRUE(s.active("BustedText"));
    EXPECT_FALSE(s.active("LevelCompleteDialogue"));
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1000);
    // Owed from the frame of the unlock: a run cut off here is paid by the next start.
    EXPECT_EQ(Prefs::getInt(keys::UnlockedLevel + std::string("4")), 1);
    EXPECT_EQ(Prefs::getInt(keys::PendingPayoutDB), 420);
    // The progress event counts levels from zero, so level 3 is reported as 2, while the play
    // event below carries the level number itself.
    EXPECT_EQ(progressEvents().back(), "level_complete2");
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_clear_3");

    // These two runs bracket the delay: nothing is paid after 3.4 s, and the payment has been made
    // by 3.6 s.
    run(rt_, 3.4f);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1000);
    run(rt_, 0.2f);
    EXPECT_EQ(s.text("EarnedScoreText"), "150");
    EXPECT_EQ(s.text("DeductedScoreText"), "30");
    EXPECT_EQ(s.text("TotalWinsScoreText"), "420");
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1420);
    // The debt must be cleared together with the payment; if it stayed at 420, settling it at the
    // next start would pay the level a second time.
    EXPECT_EQ(Prefs::getInt(keys::PendingPayoutDB), 0);
    EXPECT_TRUE(adRequested(keys::LvlCompleteAdCallDB, keys::CompleteAdDB));
    EXPECT_FALSE(s.active("BustedText"));
    EXPECT_TRUE(s.active("LevelCompleteDialogue"));

    // The completion runs once: nothing more is paid while the dialog stays.
    run(rt_, 10.0f);
    // The clock is set running again so that a second delayed payment, if one were queued, would
    // have time to come due in the next ten seconds.
    Time::setTimeScale(1);
    run(rt_, 10.0f);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1420);
    // Comparing the whole list, not just its last entry, also catches a completion that is
    // reported twice.
    EXPECT_EQ(progressEvents(), (std::vector<std::string>{"level_start2", "level_complete2"}));
}

// The run ends in the busted pause (killed, or the level left): the next start
// pays what the level earned, once, whatever its sign.
TEST_F(LevelResults, AChaseCutOffInTheBustedPauseIsPaidOnceByTheNextStart) {
    // Both rows earn the three-star bonus of 300: 150 - 30 + 300 = 420 takes 1000 to 1420, and 0 -
    // 340 + 300 = -40 takes it to 960. The second row shows that a loss is owed just like a gain.
    const struct { int earned, deducted, cashAfter; } rows[] = {{150, 30, 1420}, {0, 340, 960}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.earned);
        choose(0, 3);
        Prefs::setInt(keys::CashDB, 1000);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        Prefs::setInt(keys::ScoreEarnedDB, row.earned);
        Prefs::setInt(keys::ScoreDeductedDB, row.deducted);
        s.gm->timer = 150;
        s.healthbar->setFillAmount(0);
        // One second is well inside the delay of about 3.5 s, so the level is left while its
        // payment is still outstanding.
        run(rt_, 1.0f);
        rt_.loadSceneNow("elsewhere", [](engine::Scene&) {});  // the delayed payment goes with the level
        run(rt_, 5.0f);
        EXPECT_EQ(Prefs::getInt(keys::CashDB), 1000);

        // The call returns the amount it applied to the cash, negative for a loss. The second call
        // must return 0 and leave the cash alone, which shows that the first one cleared the debt.
        EXPECT_EQ(game::payouts::settlePending(), row.cashAfter - 1000);
        EXPECT_EQ(Prefs::getInt(keys::CashDB), row.cashAfter);
        EXPECT_EQ(game::payouts::settlePending(), 0);
        EXPECT_EQ(Prefs::getInt(keys::CashDB), row.cashAfter);
    }
}

// The level total and the cash are each held within the range of int. In the second row 50 - 500 +
// 100 = -350, and -100 - 350 = -450 is kept as a plain debt. In the third, 350 added to INT_MAX -
// 10 stops at INT_MAX. In the fifth the total itself would pass INT_MAX because of the bonus of
// 300, so it is capped before it reaches the cash.
TEST_F(LevelResults, CashMayGoNegativeButNeverWraps) {
    const struct {
        int cash, earned, deducted;
        float timeLeft;
        int total, cashAfter;
    } rows[] = {
        {0, 0, 40, 50, -40, -40},
        {-100, 50, 500, 65, -350, -450},  // level 7 has 180 s: 65 s left is two stars
        {INT_MAX - 10, 50, 0, 150, 350, INT_MAX},
        {INT_MIN + 5, 0, 100, 1, -100, INT_MIN},
        {0, INT_MAX, 0, 150, INT_MAX, INT_MAX},
        {0, 0, INT_MAX, 50, -INT_MAX, -INT_MAX},
    };
    for (const auto& row : rows) {
        choose(0, 7);
        Prefs::setInt(keys::CashDB, row.cash);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        Prefs::setInt(keys::ScoreEarnedDB, row.earned);
        Prefs::setInt(keys::ScoreDeductedDB, row.deducted);
        s.gm->timer = row.timeLeft;
        s.healthbar->setFillAmount(0);
        // Four seconds outlast the busted pause, so the cash is read after the delayed payment.
        run(rt_, 4.0f);
        EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), row.total) << row.cash << " " << row.earned;
        EXPECT_EQ(Prefs::getInt(keys::CashDB), row.cashAfter) << row.cash << " " << row.earned;
    }
}

// 35 s left of 100 lies between 33.33 and 40: two stars, worth 200 in drift. The win pays 101 +
// 200 = 301 in the same frame, without the pause that a cop chase has before its payment.
TEST_F(LevelResults, DriftPaysScoreAndBonusWithNoFullScreenAd) {
    choose(1, 1);
    Prefs::setInt(keys::CashDB, 500);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.drift()->DriftScore = 101;
    s.gm->timer = 35;
    s.gm->LevelClear = true;
    rt_.frame(kFrame);
    EXPECT_EQ(s.gm->BounsScore, 200);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 500 + 101 + 200);
    EXPECT_EQ(s.text("DriftPointsText"), "101");
    EXPECT_EQ(s.text("DriftTotalCoinsWinsText"), "301");
    EXPECT_EQ(s.text("DriftBonusScoreText"), "200");
    EXPECT_TRUE(s.active("DriftLevelCompleteDialogue"));
    EXPECT_TRUE(s.ads->bannerVisible());
    EXPECT_FALSE(s.banner->bannerVisible());
    EXPECT_FALSE(adRequested(keys::LvlCompleteAdCallDB, keys::CompleteAdDB));
    // Winning drift level 1 also records the drift tutorial as done; the unlock table below
    // expects the same key.
    EXPECT_EQ(Prefs::getInt(keys::DriftTutDB), 1);
    EXPECT_TRUE(progressEvents().empty());
    EXPECT_EQ(playEvents().back(), "B_DriftMode_clear_1");
}

// The bonus of 300 and the 640 points make 940, which takes the cash from 10 to 950. As in drift,
// the payment and the dialog come in the frame of the win.
TEST_F(LevelResults, DestructionPaysItsPoints) {
    choose(3, 4);
    Prefs::setInt(keys::CashDB, 10);
    LevelScene s = loadLevel(rt_, 3);
    rt_.frame(kFrame);
    Prefs::setInt(keys::DesScoreDB, 640);
    s.gm->timer = 300;  // of 400: three stars
    s.gm->LevelClear = true;
    rt_.frame(kFrame);
    EXPECT_EQ(s.text("BonusScoreText"), "300");
    EXPECT_EQ(s.text("EarnedScoreText"), "640");
    EXPECT_EQ(s.text("TotalWinsScoreText"), "940");
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 950);
    EXPECT_TRUE(adRequested(keys::LvlCompleteAdCallDB, keys::CompleteAdDB));
    EXPECT_TRUE(s.active("LevelCompleteDialogue"));
    EXPECT_EQ(Prefs::getInt(keys::unlockKey(keys::DesUnlockedLevel, 5)), 1);
}

// A win at level n writes the key of level n + 1, up to level 20 in chase and drift and level 10
// in destruction. The last win still writes a key, 21 or 11, while levels beyond it, level 0 and
// free ride (mode 2) write nothing. First levels also write their mode's tutorial key, and chase
// levels 5, 10 and 15 an achievement key.
TEST_F(LevelResults, UnlockTable) {
    const struct {
        int gameMode, level;
        std::vector<std::string> written;
    } rows[] = {
        {0, 1, {"TutDB", "UnlockedLevel2"}},
        {0, 2, {"UnlockedLevel3"}},
        {0, 3, {"UnlockedLevel4"}},
        {0, 4, {"UnlockedLevel5"}},
        {0, 5, {"AchA", "UnlockedLevel6"}},
        {0, 9, {"UnlockedLevel10"}},
        {0, 10, {"UnlockedLevel11", "AchB"}},
        {0, 15, {"UnlockedLevel16", "AchC"}},
        {0, 20, {"UnlockedLevel21"}},
        {0, 21, {}},
        {0, 0, {}},
        {1, 1, {"DriftTutDB", "DriftUnlockedLevel2"}},
        {1, 2, {"DriftUnlockedLevel3"}},
        {1, 20, {"DriftUnlockedLevel21"}},
        {1, 21, {}},
        {3, 1, {"DesTutDB", "DesUnlockedLevel2"}},
        {3, 9, {"DesUnlockedLevel10"}},
        {3, 10, {"DesUnlockedLevel11"}},
        {3, 11, {}},
        {2, 3, {}},
    };
    // The full set of keys under watch. Each row checks them all, so a key written by mistake, for
    // instance in another mode's series, fails just as a missing one does. A new kind of key has
    // to be added here or stray writes to it go unnoticed.
    std::vector<std::string> all = {"TutDB", "DriftTutDB", "DesTutDB", "AchA", "AchB", "AchC"};
    for (int n = 2; n <= 21; ++n) {
        all.push_back("UnlockedLevel" + std::to_string(n));
        all.push_back("DriftUnlockedLevel" + std::to_string(n));
        if (n <= 11) all.push_back("DesUnlockedLevel" + std::to_string(n));
    }
    Prefs::setInt(keys::RateusDB, 1);
    for (const auto& row : rows) {
        // Each row gets an empty store; otherwise the keys unlocked by earlier rows would still
        // read 1 and look like stray writes.
        engine::ScopedPrefsStore fresh;
        // The fresh store does not hold the value set before the loop, so it is set again. Being
        // rated already keeps the offer of levels 2 and 4 out of this test.
        Prefs::setInt(keys::RateusDB, 1);
        choose(row.gameMode, row.level);
        LevelScene s = loadLevel(rt_, row.gameMode == 3 ? 3 : 2);
        s.gm->LevelUnlockSet();
        s.gm->LevelUnlockSet();  // replaying writes the same keys again
        for (const std::string& key : all) {
            const bool expected = std::find(row.written.begin(), row.written.end(), key) != row.written.end();
            EXPECT_EQ(Prefs::getInt(key), expected ? 1 : 0) << row.gameMode << "/" << row.level << " " << key;
        }
        EXPECT_FALSE(s.active("RateusPanel"));
    }
}

// Of the levels tried, 2 and 4 make an offer, and only while the rated key is 0. Android opens the
// panel and leaves the key alone. The iPhone hides the banners without opening the panel, and sets
// the key at level 4 but not at level 2. Desktop makes no offer.
TEST_F(LevelResults, RateOfferByPlatform) {
    using engine::PlatformKind;
    const struct {
        PlatformKind platform;
        int level, rated;
        bool panel, bannersHidden;
        int ratedAfter;
    } rows[] = {
        {PlatformKind::Android, 2, 0, true, true, 0},   {PlatformKind::Android, 4, 0, true, true, 0},
        {PlatformKind::Android, 2, 1, false, false, 1}, {PlatformKind::Android, 3, 0, false, false, 0},
        {PlatformKind::IPhone, 2, 0, false, true, 0},   {PlatformKind::IPhone, 4, 0, false, true, 1},
        {PlatformKind::IPhone, 4, 1, false, false, 1},  {PlatformKind::Desktop, 2, 0, false, false, 0},
        {PlatformKind::Desktop, 4, 0, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << engine::platform::kindName(row.platform) << " level " << row.level);
        engine::platform::setKind(row.platform);
        Prefs::setInt(keys::RateusDB, row.rated);
        choose(0, row.level);
        LevelScene s = loadLevel(rt_);
        rt_.frame(kFrame);
        // Both banners are shown before the win, so a hidden one afterwards was hidden by the
        // offer, and a visible one shows that the win alone does not hide them.
        s.ads->ShowBanner();
        s.banner->ShowBanner();
        s.healthbar->setFillAmount(0);
        rt_.frame(kFrame);
        EXPECT_EQ(s.active("RateusPanel"), row.panel);
        EXPECT_EQ(!s.ads->bannerVisible(), row.bannersHidden);
        EXPECT_EQ(!s.banner->bannerVisible(), row.bannersHidden);
        EXPECT_EQ(Prefs::getInt(keys::RateusDB), row.ratedAfter);
    }
}

// Next stores the following level and loads its scene, or the menu (scene 1) after the mode's last
// level. From chase level 20 the key still moves to 21 but the menu opens; from 21 or 25 the key
// stays as it is. The event names the level just finished, not the one to come.
TEST_F(LevelResults, NextAdvancesOrReturnsToTheMenu) {
    const struct {
        int gameMode, level;
        int levelAfter, scene;
        const char* event;
    } rows[] = {
        {0, 3, 4, 2, "A_ChaseMode_next_3"},        {0, 20, 21, 1, "A_ChaseMode_next_20"},
        {0, 21, 21, 1, "A_ChaseMode_next_21"},     {0, 25, 25, 1, "A_ChaseMode_next_25"},
        {1, 19, 20, 2, "B_DriftMode_next_19"},     {1, 20, 21, 1, "B_DriftMode_next_20"},
        {3, 9, 10, 3, "D_DestructionMode_next_9"}, {3, 10, 11, 1, "D_DestructionMode_next_10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.gameMode << " level " << row.level);
        // Filled in only when a scene is loaded through the build list, not by loadLevel. It is
        // declared inside the loop so that each row starts with a null gm and cannot pass on the
        // level of the row before.
        LevelScene latest;
        setFixtureBuildList(rt_, &latest);
        choose(row.gameMode, row.level);
        const int startScene = row.gameMode == 3 ? 3 : 2;
        LevelScene s = loadLevel(rt_, startScene);
        rt_.frame(kFrame);
        s.ads->ShowBanner();
        // Next is pressed with the clock stopped and must set it running again, or the next level
        // would begin frozen.
        Time::setTimeScale(0);
        s.gm->Next();
        EXPECT_TRUE(s.active("LoadingPanel"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(s.ads->bannerVisible());
        EXPECT_EQ(playEvents().back(), row.event);
        EXPECT_EQ(Prefs::getInt(game::levelKeyOf(row.gameMode)), row.levelAfter);
        // The scene changes in the frame after the press, while the level key, the event and the
        // loading panel are already checked before it.
        rt_.frame(kFrame);
        EXPECT_EQ(engine::SceneManager::activeBuildIndex(), row.scene);
        if (row.scene != 1) {
            ASSERT_NE(latest.gm, nullptr);
            EXPECT_NE(latest.gm->PlayerCar.get(), nullptr);  // the next level has started
        }
    }

    // Free ride has no next level: nothing is loaded.
    LevelScene latest;
    // The build list now fills a new, empty record, so a gm still null after the frame proves that
    // no level was loaded.
    setFixtureBuildList(rt_, &latest);
    choose(2, 2);
    LevelScene s = loadLevel(rt_);
    rt_.frame(kFrame);
    s.gm->Next();
    rt_.frame(kFrame);
    EXPECT_EQ(latest.gm, nullptr);
    EXPECT_EQ(Prefs::getInt(keys::FreeRideLevelSelDB), 2);
}

}  // namespace
}  // namespace level_test
