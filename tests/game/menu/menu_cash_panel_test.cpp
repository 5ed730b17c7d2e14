// The menu's cash panel: the new-car notice, the free-cash button and the
// buttons only Android offers, and what the advertising service shows through it.

#include "engine/platform/advertising.h"
#include "game/menu/MenuCashPanel.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

// Each test builds a scene with one cash panel, runs its first frame and checks which objects are
// left shown. Preferences and platform facts that the start reads are therefore set before that
// frame. Later handlers are called directly or by registered name, and the last test reaches the
// panel through its presenter interface.
const char* const kOwnershipKeys[] = {"CarTwoPurcahsed", "CarThreePurcahsed", "CarFourPurcahsed", "CarFivePurcahsed",
                                      "CarSixPurcahsed", "CarSevenPurcahsed", "CarEightPurcahsed"};

class MenuCashPanelTest : public MenuTest {
protected:
    // The panel's first run; the scene leaves every object of the panel shown.
    void startPanel(bool withService = false) {
        rt.loadSceneNow("menu", [&](engine::Scene&) {
            if (withService) service = engine::GameObject::create("Ads")->addComponent<engine::AdvertisingService>();
            panel = engine::GameObject::create("CashPanel")->addComponent<game::MenuCashPanel>();
            // Points the fixture's lookups at the panel's own fields. The fixture's menu pointer
            // stays null here, hence callMethod on the panel instead of press.
            objects = fillReferences(*panel);
        });
        frames(1);
    }
    game::MenuCashPanel* panel = nullptr;
    engine::AdvertisingService* service = nullptr;
};

}  // namespace

TEST_F(MenuCashPanelTest, NewCarNoticeShowsWhileCashCoversACarNotYetBought) {
    struct Row {
        int cash;
        std::vector<int> ownership;  // keys of cars 1..7
        bool shown;
    };
    // 60000 against 59999 with the same five keys bought makes the price limit inclusive. The
    // 80000 row stores an explicit 0, which must count as not yet bought.
    const Row rows[] = {
        {0, {}, false},
        {4999, {}, false},
        {5000, {}, true},
        {60000, {1, 1, 1, 1, 1}, true},  // car 6 affordable
        {0, {1, 1, 1, 1, 1, 1}, false},  // after buying car 6 with it
        {59999, {1, 1, 1, 1, 1}, false},
        {10000, {1, 2}, false},  // a key holding 2 does not count as buyable
        {1000000, {1, 1, 1, 1, 1, 1, 1}, false},
        {80000, {1, 1, 1, 1, 1, 1, 0}, true},
        {-100, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cash);
        newRow();
        Prefs::setInt("CashDB", r.cash);
        // A shorter list leaves the later keys unset: five ones mark CarTwo to CarSix, so CarSeven
        // is the first car not yet bought.
        for (size_t i = 0; i < r.ownership.size(); ++i) Prefs::setInt(kOwnershipKeys[i], r.ownership[i]);
        startPanel();
        EXPECT_EQ(active("NewCarUnlockMSG"), r.shown);
    }
}

TEST_F(MenuCashPanelTest, NoticeIsEvaluatedAgainOnDemandAndClosedByItsCross) {
    startPanel();
    EXPECT_FALSE(active("NewCarUnlockMSG"));
    Prefs::setInt("CashDB", 20000);
    // No frame runs before the check, so the handler itself must read CashDB again.
    panel->UnlockNewCarInformMsg_Click();
    EXPECT_TRUE(active("NewCarUnlockMSG"));
    ASSERT_TRUE(panel->callMethod("UnlockNewCarInformMsg_Cross_Click"));
    EXPECT_FALSE(active("NewCarUnlockMSG"));
}

TEST_F(MenuCashPanelTest, FreeCashButtonNeedsTheInternet) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        newRow();
        engine::platform::setInternetReachable(online);
        startPanel(true);
        EXPECT_EQ(active("FreeCoinsBTn"), online) << "decided when the panel first runs";
        // Hidden first, because the scene starts with it shown and the check must depend on the
        // press alone.
        obj("InternetMsg")->setActive(false);
        ASSERT_TRUE(panel->callMethod("RewardedAdShowMultiple"));
        EXPECT_EQ(active("InternetMsg"), !online);
    }
    // Online with no advertising service: nothing to ask, nothing shown.
    newRow();
    startPanel(false);
    obj("InternetMsg")->setActive(false);
    panel->RewardedAdShowMultiple();
    EXPECT_FALSE(active("InternetMsg"));
    // Losing the connection after the start is caught at the press.
    engine::platform::setInternetReachable(false);
    panel->RewardedAdShowMultiple();
    EXPECT_TRUE(active("InternetMsg"));
}

TEST_F(MenuCashPanelTest, AchievementAndShareButtonsBelongToAndroid) {
    struct Row {
        engine::PlatformKind kind;
        bool startShown;
        bool shown;
    };
    // The Android and iPhone rows start opposite to the expected state, so the panel must change
    // it. The two Desktop rows show that the scene's own state is kept there.
    const Row rows[] = {{engine::PlatformKind::Android, false, true},
                        {engine::PlatformKind::IPhone, true, false},
                        {engine::PlatformKind::Desktop, true, true},
                        {engine::PlatformKind::Desktop, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(engine::platform::kindName(r.kind));
        newRow();
        engine::platform::setKind(r.kind);
        // Not startPanel, because the start states must be set after the references exist and
        // before the first frame.
        rt.loadSceneNow("menu", [&](engine::Scene&) {
            panel = engine::GameObject::create("CashPanel")->addComponent<game::MenuCashPanel>();
            objects = fillReferences(*panel);
            obj("AchievemnetBtnAnd")->setActive(r.startShown);
            obj("ShareBtnAnd")->setActive(r.startShown);
        });
        frames(1);
        EXPECT_EQ(active("AchievemnetBtnAnd"), r.shown);
        EXPECT_EQ(active("ShareBtnAnd"), r.shown);
    }
}

// The advertising service finds the panel by its presenter interface.
TEST_F(MenuCashPanelTest, ShowsTheOutcomeOfARewardedVideo) {
    startPanel(true);
    obj("VideoNotAvailbleMSG")->setActive(false);
    auto* presenter = engine::findObjectOfType<engine::AdRewardPresenter>();
    // The cast yields the address of the panel's presenter part, which may differ from the panel's
    // own. A mismatch stops the test before a null presenter is used.
    ASSERT_EQ(presenter, static_cast<engine::AdRewardPresenter*>(panel));
    presenter->showCash(12500);
    EXPECT_EQ(text("CashText").text, "12500");
    presenter->showCash(-20);
    EXPECT_EQ(text("CashText").text, "-20");
    presenter->showVideoNotAvailable();
    EXPECT_TRUE(active("VideoNotAvailbleMSG"));
}
