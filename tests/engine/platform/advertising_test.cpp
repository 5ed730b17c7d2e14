// The advertising service: the request keys and their poll, the alternation of
// full-screen sources, the memory and store rules, banners and rewarded videos.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ads_fixture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/ad_keys.h"
#include "engine/platform/ad_request.h"
#include "engine/ui/rect_transform.h"

namespace ads_test {
namespace {

namespace keys = engine::ad_keys;

// Ties a request key to the turn key that changes when the request is served, so a test can tell a
// request that was acted on from one that was merely cleared.
struct Polled {
    const char* request;
    const char* turn;  // the alternation key its handler passes on; null for the load request
};
// The index is the priority: of several pending requests, the one with the lowest index is served
// first. Reordering the entries changes what the poll test expects.
constexpr Polled kPollOrder[] = {{keys::LoadAdCallDB, nullptr},
                                 {keys::PauseAdCallDB, keys::PUSEDB},
                                 {keys::LvlCompleteAdCallDB, keys::CompleteAdDB},
                                 {keys::LvlFailedAdCallDB, keys::FailedAdDB}};

// Sets several requests at once and checks every key after each frame. With {1, 3} pending, the
// first frame clears the pause request and moves its turn to 1, while the level-failed request
// stays at 1 with its turn at 0; the second frame serves that one.
TEST_F(AdsTest, PendingRequestsAreServedOneAFrameInPollOrder) {
    const std::vector<std::vector<int>> rows = {{0, 1}, {1, 2}, {2, 3}, {1, 3}, {3, 0}, {0, 1, 2, 3}};
    for (const auto& pending : rows) {
        SCOPED_TRACE(testing::Message() << "pending " << pending.size() << " from " << pending.front());
        // Each row needs turn keys that start at 0, hence a new store. The World must exist before
        // loadService(), which loads into whatever runtime is current.
        World world;
        setFills({});
        loadService();
        for (int i : pending) Prefs::setInt(kPollOrder[i].request, 1);
        // Poll order, not the order they were written in.
        std::vector<int> order = pending;
        std::sort(order.begin(), order.end());
        for (size_t served = 0; served < order.size(); ++served) {
            frames(1);
            for (size_t k = 0; k < order.size(); ++k) {
                const Polled& p = kPollOrder[order[k]];
                // After frame `served`, the entries up to that index are done and the later ones
                // untouched, which catches both a skipped request and two served in one frame.
                EXPECT_EQ(Prefs::getInt(p.request), k <= served ? 0 : 1) << p.request << " after frame " << served;
                if (p.turn) {
                    EXPECT_EQ(Prefs::getInt(p.turn), k <= served ? 1 : 0) << p.turn;
                }
            }
        }
    }
}

// The reward request does not take a place in the one-a-frame queue: a single frame clears it
// together with the pause request and starts the rewarded video.
TEST_F(AdsTest, TheRewardRequestIsServedAlongsideTheOthers) {
    setFills({});
    AdvertisingService* ads = loadService();
    Prefs::setInt(keys::PauseAdCallDB, 1);
    Prefs::setInt(keys::RewardAdCallDB, 1);
    frames(1);
    EXPECT_EQ(Prefs::getInt(keys::PauseAdCallDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::RewardAdCallDB), 0);
    EXPECT_EQ(ads->rewardedVideo().shown(), 1);
}

// The full-screen source expected to have put up a card, or None when neither had an ad.
enum class Shown { Interstitial, Video, None };

// The turn picks which source is tried first, and the other is the fallback. Pause and level
// complete start with the interstitial at turn 0 and the video at turn 1; level failed has it the
// other way round. When neither is ready both sources are loaded again, except for pause at turn
// 0.
TEST_F(AdsTest, FullScreenSourcesAlternateWhetherOrNotAnAdWasShown) {
    using M = void (AdvertisingService::*)();
    const M pause = &AdvertisingService::ShowPauseAd, complete = &AdvertisingService::ShowLevelCompleteAd,
            failed = &AdvertisingService::ShowLevelFailedAd;
    const struct {
        M handler;
        const char* turnKey;
        int turn;
        bool interstitialReady, videoReady;
        Shown shown;
        bool reloads;
    } rows[] = {
        {pause, keys::PUSEDB, 0, true, true, Shown::Interstitial, false},
        {pause, keys::PUSEDB, 0, false, true, Shown::Video, false},
        {pause, keys::PUSEDB, 0, false, false, Shown::None, false},
        {pause, keys::PUSEDB, 1, true, true, Shown::Video, false},
        {pause, keys::PUSEDB, 1, true, false, Shown::Interstitial, false},
        {pause, keys::PUSEDB, 1, false, false, Shown::None, true},
        {complete, keys::CompleteAdDB, 0, true, true, Shown::Interstitial, false},
        {complete, keys::CompleteAdDB, 0, false, true, Shown::Video, false},
        {complete, keys::CompleteAdDB, 1, true, true, Shown::Video, false},
        {complete, keys::CompleteAdDB, 0, false, false, Shown::None, true},
        {complete, keys::CompleteAdDB, 1, false, false, Shown::None, true},
        {failed, keys::FailedAdDB, 0, true, true, Shown::Video, false},
        {failed, keys::FailedAdDB, 0, true, false, Shown::Interstitial, false},
        {failed, keys::FailedAdDB, 1, true, true, Shown::Interstitial, false},
        {failed, keys::FailedAdDB, 1, false, true, Shown::Video, false},
        {failed, keys::FailedAdDB, 0, false, false, Shown::None, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.turnKey << " at " << row.turn << ", interstitial "
                                        << row.interstitialReady << ", video " << row.videoReady);
        World world;
        // The fills have to be set before loadService(), because the service already makes its
        // first requests while it starts up.
        setFills({.interstitial = row.interstitialReady ? AdFill::Ready : AdFill::Fails,
                  .videoSource = row.videoReady ? AdFill::Ready : AdFill::Fails});
        AdvertisingService* ads = loadService();
        Prefs::setInt(row.turnKey, row.turn);
        // Starting the service has already initialised the video source and recorded requests, so
        // only the growth from here on belongs to the handler.
        const int inits = ads->videoSource().initializations();
        const size_t requests = engine::ads::recordedRequests().size();
        (ads->*row.handler)();
        const bool interstitial = row.shown == Shown::Interstitial, video = row.shown == Shown::Video;
        EXPECT_EQ(ads->interstitial()->shown(), interstitial ? 1 : 0);
        EXPECT_EQ(ads->videoSource().shown(), video ? 1 : 0);
        // A shown interstitial is requested again, a shown video restarts its source; so does finding none.
        EXPECT_EQ(ads->videoSource().initializations() - inits, (video ? 1 : 0) + (row.reloads ? 1 : 0));
        // For example, a shown interstitial gives 0 initialisations and 1 request, a shown video
        // gives 1 and 0, and finding none with a reload gives 1 and 1.
        EXPECT_EQ(engine::ads::recordedRequests().size() - requests,
                  (interstitial ? 1u : 0u) + (row.reloads ? 1u : 0u));
        // The turn flips in every row, the Shown::None ones included, so a source without ads does
        // not hold up the alternation.
        EXPECT_EQ(Prefs::getInt(row.turnKey), 1 - row.turn);
        EXPECT_EQ(card() != nullptr, row.shown != Shown::None);
    }
}

// Only 0 and 1 select a source. Any other value, 7 here, is left in the store as it is rather than
// brought back into range, and neither source shows.
TEST_F(AdsTest, ATurnKeyOutsideZeroAndOneTakesNoBranch) {
    setFills({});
    AdvertisingService* ads = loadService();
    Prefs::setInt(keys::PUSEDB, 7);
    ads->ShowPauseAd();
    EXPECT_EQ(Prefs::getInt(keys::PUSEDB), 7);
    EXPECT_EQ(ads->interstitial()->shown() + ads->videoSource().shown(), 0);
}

// The limit is exclusive: 512 MB is still too small and 513 MB is the first size served. Below it
// the service does not create the banner or the interstitial at all, so both getters return null.
TEST_F(AdsTest, SmallDevicesGetNoBannerAndNoFullScreenAdsButRewardedVideos) {
    const struct {
        int memoryMB;
        bool served;
    } rows[] = {{0, false}, {512, false}, {513, true}, {4096, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.memoryMB);
        World world;
        setFills({});
        // Set before the service loads, since by the time loadService() returns the banner and
        // interstitial either exist or do not.
        engine::platform::setSystemMemoryMB(row.memoryMB);
        AdvertisingService* ads = loadService();
        EXPECT_EQ(ads->banner() != nullptr, row.served);
        EXPECT_EQ(ads->interstitial() != nullptr, row.served);
        Prefs::setInt(keys::PauseAdCallDB, 1);
        Prefs::setInt(keys::RewardAdCallDB, 1);
        // Three frames are more than two requests need, so a pause request still pending
        // afterwards is being held back and not just waiting its turn.
        frames(3);
        EXPECT_EQ(Prefs::getInt(keys::PauseAdCallDB), row.served ? 0 : 1);  // kept while it cannot be served
        EXPECT_EQ(Prefs::getInt(keys::PUSEDB), row.served ? 1 : 0);
        EXPECT_EQ(Prefs::getInt(keys::RewardAdCallDB), 0);
        EXPECT_EQ(ads->rewardedVideo().shown(), 1);
    }
}

// With Pservices at 1 a request is dropped rather than kept: its key returns to 0 but the turn
// stays at 0, which shows that no handler ran its alternation. This differs from the low-memory
// case, where the request stays pending.
TEST_F(AdsTest, WithoutTheAppStoreRequestsAreClearedAndNothingShows) {
    setFills({});
    AdvertisingService* ads = loadService();
    Prefs::setInt(keys::Pservices, 1);
    for (const Polled& p : kPollOrder) {
        Prefs::setInt(p.request, 1);
        frames(1);
        EXPECT_EQ(Prefs::getInt(p.request), 0) << p.request;
        if (p.turn) {
            EXPECT_EQ(Prefs::getInt(p.turn), 0) << p.turn;
        }
    }
    EXPECT_EQ(card(), nullptr);
    // The rule covers only the polled requests above; the banner and a rewarded video asked for
    // directly still appear.
    ads->ShowBanner();
    EXPECT_TRUE(ads->banner()->onScreen());
    ads->RewardedAdShowMultiple();
    EXPECT_EQ(ads->rewardedVideo().shown(), 1);
}

// Width and height must both reach the limit, 1280 by 720. The rows 1279x720 and 1280x719 each
// miss it by one pixel on one side. On a smaller screen the banner still loads, but ShowBanner()
// leaves it hidden.
TEST_F(AdsTest, TheRectangleBannerShowsOnlyOnLargeScreens) {
    const struct {
        int width, height;
        bool shown;
    } rows[] = {{1280, 720, true}, {1920, 1080, true}, {1279, 720, false}, {1280, 719, false}, {800, 480, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        World world;
        setFills({});
        engine::platform::setScreenSize(row.width, row.height);
        AdvertisingService* ads = loadService();
        ASSERT_NE(ads->banner(), nullptr);
        EXPECT_TRUE(ads->banner()->isLoaded());
        EXPECT_FALSE(ads->banner()->onScreen());  // loaded, then hidden until asked for
        ads->ShowBanner();
        EXPECT_EQ(ads->banner()->onScreen(), row.shown);
        EXPECT_EQ(ads->banner()->view()->activeSelf(), row.shown);
        ads->HideBanner();
        EXPECT_FALSE(ads->banner()->onScreen());
    }
}

TEST_F(AdsTest, TheRectangleIs300By250AtTheTopLeft) {
    setFills({});
    engine::platform::setScreenSize(1920, 1080);
    AdvertisingService* ads = loadService();
    ads->ShowBanner();
    const engine::UiRect r = ads->banner()->view()->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    // Screen y grows upwards and the rectangle is placed by its lower edge, so the top of a 1080
    // pixel screen puts it at 830.
    EXPECT_FLOAT_EQ(r.y, 1080 - 250);
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 250);
}

TEST_F(AdsTest, ABannerThatLoadsWhileADialogIsOpenIsHiddenInTheNextFrame) {
    // Loading takes 0.1 s, about six frames, so the single frame inside loadService() leaves the
    // banner still unloaded.
    setFills({}, 0.1f);
    AdvertisingService* ads = loadService();
    ads->ShowBanner();  // the dialog opens before the banner has loaded
    EXPECT_FALSE(ads->banner()->onScreen());
    while (!ads->banner()->isLoaded()) frames(1);
    EXPECT_FALSE(ads->banner()->onScreen());
    // The counter stands at 2 once the banner has loaded and been hidden, whereas a failed load
    // leaves it at 0. The early ShowBanner() is not remembered, so it takes a second call to bring
    // the banner up.
    EXPECT_EQ(AdvertisingService::bannerCounter, 2);
    ads->ShowBanner();
    EXPECT_TRUE(ads->banner()->onScreen());
}

// Here the banner object exists, unlike without internet, but it has nothing loaded. ShowBanner()
// must leave it hidden, and the reason goes to the log.
TEST_F(AdsTest, ABannerThatFailsToLoadNeverShows) {
    setFills({.rectangleBanner = AdFill::Fails});
    AdvertisingService* ads = loadService();
    EXPECT_EQ(AdvertisingService::bannerCounter, 0);
    ads->ShowBanner();
    EXPECT_FALSE(ads->banner()->onScreen());
    EXPECT_TRUE(engine::log::contains("ads: banner failed to load: No fill"));
}

TEST_F(AdsTest, NoInternetNoBanner) {
    setFills({});
    // Reachability has to be off before the service starts, because that is when the banner would
    // be created. With banner() null, ShowBanner() and bannerVisible() both have to cope without
    // one.
    engine::platform::setInternetReachable(false);
    AdvertisingService* ads = loadService();
    EXPECT_EQ(ads->banner(), nullptr);
    ads->ShowBanner();  // nothing to show, and no harm
    EXPECT_FALSE(ads->bannerVisible());
}

// What happens to the card once it is up. Only Skips makes the test act; Watches lets the time run
// out, and Nothing marks rows where no card is there to act on.
enum class Viewer { Watches, Skips, Nothing };

// The rewarded ad is tried first, then the video source. A completed view pays 500 cash in the
// menu but sets RewardWacthed to 1 in a level. A skipped video sets it to 2 in both places, while
// a rewarded ad closed early leaves it at 0. With nothing to show, the menu tells the presenter
// and a level sets 2.
TEST_F(AdsTest, RewardedVideoOutcomesInAndOutOfTheMenu) {
    const struct {
        const char* what;
        bool menu;
        AdFill rewarded, video;
        Viewer viewer;
        int cashAdded, rewardWatched, notAvailable;
    } rows[] = {
        {"ad watched in the menu", true, AdFill::Ready, AdFill::Fails, Viewer::Watches, 500, 0, 0},
        {"ad watched in a level", false, AdFill::Ready, AdFill::Fails, Viewer::Watches, 0, 1, 0},
        {"ad closed early in the menu", true, AdFill::Ready, AdFill::Fails, Viewer::Skips, 0, 0, 0},
        {"video watched in the menu", true, AdFill::Fails, AdFill::Ready, Viewer::Watches, 500, 0, 0},
        {"video watched in a level", false, AdFill::Fails, AdFill::Ready, Viewer::Watches, 0, 1, 0},
        {"video skipped in the menu", true, AdFill::Fails, AdFill::Ready, Viewer::Skips, 0, 2, 0},
        {"video skipped in a level", false, AdFill::Fails, AdFill::Ready, Viewer::Skips, 0, 2, 0},
        {"video skipped at once", true, AdFill::Fails, AdFill::Skipped, Viewer::Nothing, 0, 2, 0},
        {"nothing to show in the menu", true, AdFill::Fails, AdFill::Fails, Viewer::Nothing, 0, 0, 1},
        {"nothing to show in a level", false, AdFill::Fails, AdFill::Fails, Viewer::Nothing, 0, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        World world;
        setFills({.rewardedVideo = row.rewarded, .videoSource = row.video});
        Prefs::setInt(keys::CashDB, 1000);
        AdvertisingService* ads = loadService(row.menu ? 1 : 2);
        EXPECT_EQ(Prefs::getInt(keys::RewardWacthed), 0);
        const int inits = ads->videoSource().initializations();
        ads->RewardedAdShowMultiple();
        if (row.viewer == Viewer::Skips) {
            // The card is looked up one frame after the request, well before the one-second video
            // could end by itself, so Skip() really interrupts it.
            frames(1);
            ASSERT_NE(card(), nullptr);
            card()->Skip();
        }
        frames(70);  // longer than the video
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(Prefs::getInt(keys::CashDB), 1000 + row.cashAdded);
        EXPECT_EQ(Prefs::getInt(keys::RewardWacthed), row.rewardWatched);
        // The presenter receives the new balance and not the amount added: 1500 after a reward on
        // top of 1000, and no call at all without a reward.
        EXPECT_EQ(presenter_->cashShown, row.cashAdded ? std::vector<int>{1000 + row.cashAdded} : std::vector<int>{});
        EXPECT_EQ(presenter_->notAvailable, row.notAvailable);
        // The video source starts over after a finished or missing video, not after a skipped one.
        const bool videoFinished =
            row.rewarded == AdFill::Fails && row.video == AdFill::Ready && row.viewer == Viewer::Watches;
        const bool none = row.rewarded == AdFill::Fails && row.video == AdFill::Fails;
        // The || binds tighter than the ?:, so either condition gives 1. The rows where the
        // rewarded ad itself was ready expect 0, because the video source was never used.
        EXPECT_EQ(ads->videoSource().initializations() - inits, videoFinished || none ? 1 : 0);
    }
}

// The balance starts from an empty store and must read 500, 1000 and 1500. The video source is set
// to fail, so each payment has to come from the rewarded ad, which must be ready again for every
// round.
TEST_F(AdsTest, EachRewardInTheMenuPaysExactly500) {
    setFills({.videoSource = AdFill::Fails});
    AdvertisingService* ads = loadService(1);
    for (int i = 1; i <= 3; ++i) {
        ads->RewardedAdShowMultiple();  // the next one has loaded meanwhile
        frames(70);
        EXPECT_EQ(Prefs::getInt(keys::CashDB), 500 * i);
    }
    EXPECT_EQ(ads->rewardedVideo().shown(), 3);
    // Near the top of the key the balance stops there rather than wrapping round.
    Prefs::setInt(keys::CashDB, std::numeric_limits<int>::max() - 100);
    // Adding 500 to a balance 100 below the maximum would overflow by 400, and signed overflow is
    // undefined in C++, so the sum has to be limited before it is stored.
    ads->RewardedAdShowMultiple();
    frames(70);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), std::numeric_limits<int>::max());
}

// Both scenes create a service of their own. The second one must give way, so that the instance
// pointer stays the same and only one component is left.
TEST_F(AdsTest, OneServiceForTheWholeRun) {
    setFills({});
    auto sceneWithService = [] {
        return std::make_unique<engine::FunctionSceneSource>(
            [](engine::Scene&) { engine::GameObject::create("Ads")->addComponent<AdvertisingService>(); });
    };
    rt_.buildList() = {{"first", sceneWithService}, {"second", sceneWithService}};
    ASSERT_TRUE(rt_.loadSceneNow(0));
    AdvertisingService* first = AdvertisingService::instance();
    ASSERT_NE(first, nullptr);
    // This load is requested rather than done on the spot as with loadSceneNow(), so frames have
    // to run before the second scene is in place.
    engine::SceneManager::loadScene(1);
    frames(2);
    EXPECT_EQ(AdvertisingService::instance(), first);
    EXPECT_EQ(engine::findObjectsOfType<AdvertisingService>(true).size(), 1u);
    // Living in the persistent scene is what carries the service over a scene change.
    EXPECT_EQ(first->gameObject().scene(), &rt_.persistentScene());
}

TEST_F(AdsTest, EveryRequestCarriesTheStandardAdRequest) {
    setFills({});
    // Starting from the current settings keeps the fills and timings just set; only the ids are
    // replaced, before the service reads them.
    engine::ads::AdSettings s = engine::ads::settings();
    s.appId = "app-1";
    s.rectangleBannerId = "banner-1";
    s.interstitialId = "interstitial-1";
    s.rewardedVideoId = "rewarded-1";
    engine::ads::setSettings(s);
    loadService();
    const auto& requests = engine::ads::recordedRequests();
    // Startup makes exactly three requests, in the order rewarded, banner, interstitial. The loop
    // below compares by index, so a change in that order fails here too.
    ASSERT_EQ(requests.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"rewarded", "rewarded-1"}, {"banner", "banner-1"}, {"interstitial", "interstitial-1"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].first);
        const engine::ads::RecordedRequest& r = requests[i];
        EXPECT_EQ(r.kind, expected[i].first);
        EXPECT_EQ(r.adUnitId, expected[i].second);
        EXPECT_EQ(r.request.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
        EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.request.gender, engine::ads::Gender::Male);
        EXPECT_EQ(r.request.birthday, (engine::ads::Date{1985, 1, 1}));
        EXPECT_FALSE(r.request.tagForChildDirectedTreatment);
        EXPECT_EQ(r.request.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    }
    EXPECT_EQ(engine::ads::initializedAppIds(), std::vector<std::string>{"app-1"});
}

// The close delay has to run on real frame time: with the time scale at 0, a countdown in game
// time would never finish and the player could not leave the card.
TEST_F(AdsTest, AFullScreenCardOffersItsCloseButtonAfterTheDelayEvenWhilePaused) {
    setFills({});
    AdvertisingService* ads = loadService();
    ads->ShowPauseAd();
    engine::Time::setTimeScale(0);  // the pause dialog stops game time
    engine::HouseAdCard* shown = card();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->url, "market://details?id=org.example.rally");
    frames(27);  // 0.45 s of the 0.5 s delay
    EXPECT_FALSE(shown->closeOffered());
    EXPECT_FALSE(shown->closeButton->activeSelf());
    // Closing before the button is offered must do nothing, so the card has not ended.
    shown->Close();
    EXPECT_FALSE(shown->ended());
    // That makes 31 frames, about 0.517 s, just past the half-second delay.
    frames(4);
    EXPECT_TRUE(shown->closeOffered());
    EXPECT_TRUE(shown->closeButton->activeSelf());
    shown->Open();
    EXPECT_EQ(engine::platform::openedUrls().back(), "market://details?id=org.example.rally");
    shown->Close();
    frames(1);
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(engine::log::contains("ads: interstitial closed"));
    // The time scale is set through a static call and not on this test's own objects, so it is put
    // back to normal at the end.
    engine::Time::setTimeScale(1);
}

TEST_F(AdsTest, OneAdLayerAtATimeAFullScreenCardHidesTheBanners) {
    setFills({});
    engine::platform::setScreenSize(1920, 1080);
    AdvertisingService* ads = loadService();
    // This second banner is made directly and the service knows nothing of it, which shows that a
    // card hides every banner and not just the one the service owns.
    engine::ads::BannerView bottom("bottom", engine::ads::AdSize::SmartBanner);
    bottom.loadAd({});
    frames(1);
    ads->ShowBanner();
    bottom.show();
    // The two checks are not opposites: with one banner visible and the other not, both are false.
    // They ask for activeInHierarchy because a card hides the banners without touching the state
    // that onScreen() reports.
    auto shows = [&] { return ads->banner()->view()->activeInHierarchy() && bottom.view()->activeInHierarchy(); };
    auto hidden = [&] { return !ads->banner()->view()->activeInHierarchy() && !bottom.view()->activeInHierarchy(); };
    EXPECT_TRUE(shows());

    ads->ShowPauseAd();             // an interstitial card
    ads->RewardedAdShowMultiple();  // and a rewarded video over it
    EXPECT_TRUE(hidden()) << "no banner over a full-screen card";
    EXPECT_TRUE(ads->banner()->onScreen()) << "the banners keep their own state";
    // After 31 frames the interstitial accepts Close(), while the one-second video is still
    // running. The banners may return only when the last card has gone, not the first.
    frames(31);
    card()->Close();
    frames(1);
    EXPECT_TRUE(hidden()) << "the video card is still up";
    card()->Skip();
    frames(1);
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(shows()) << "back over the pause dialog once the cards are gone";

    // Both banners are hidden by their own calls before the card goes up, so removing the card
    // must restore that state rather than switch them all on.
    ads->HideBanner();
    bottom.hide();
    ads->ShowPauseAd();
    frames(31);
    card()->Close();
    frames(1);
    EXPECT_FALSE(ads->banner()->view()->activeInHierarchy()) << "a hidden banner stays hidden after a card";
}

}  // namespace
}  // namespace ads_test
