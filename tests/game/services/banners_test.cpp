// The bottom banner of a gameplay scene beside the service's rectangle, and a
// rewarded video watched from the menu's cash panel.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/ad_settings.h"
#include "engine/platform/ad_sources.h"
#include "engine/platform/advertising.h"
#include "engine/platform/house_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/MenuCashPanel.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using engine::ads::AdFill;

class Banners : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::ads::AdSettings s;
        // The short video lets the reward test finish within its 70 frames. The single house ad
        // gives the click test a known link to expect.
        s.videoSeconds = 1.0f;
        s.houseAds = {{"Heli Watch", "The view from above", "market://details?id=org.example.heli"}};
        engine::ads::setSettings(s);
    }
    // The current settings are copied and only one field is changed, so the video length and house
    // ad from SetUp stay. Call it before loadLevel, because the banner asks for its ad while the
    // scene loads.
    static void setSmartBanner(AdFill fill) {
        engine::ads::AdSettings s = engine::ads::settings();
        s.smartBanner = fill;
        engine::ads::setSettings(s);
    }
    // Every call replaces both pointers, as the objects of the previous scene may be gone.
    void loadLevel() {
        load([this] {
            ads_ = GameObject::create("Ads")->addComponent<engine::AdvertisingService>();
            banner_ = GameObject::create("Banner")->addComponent<game::RectangleBannerAd_aa>();
        });
    }
    engine::AdvertisingService* ads_ = nullptr;
    game::RectangleBannerAd_aa* banner_ = nullptr;
};

TEST_F(Banners, IdentifiersArePickedByPlatform) {
    // On a phone the settings win over the values in the scene, while on the desktop the scene's
    // own values stay.
    service_settings::set("AdAppId.android", "app-android");
    service_settings::set("AdSmartBannerId.android", "banner-android");
    service_settings::set("AdAppId.iphone", "app-iphone");
    service_settings::set("AdSmartBannerId.iphone", "banner-iphone");
    const struct {
        PlatformKind kind;
        const char *appId, *bannerId;
    } rows[] = {{PlatformKind::Android, "app-android", "banner-android"},
                {PlatformKind::IPhone, "app-iphone", "banner-iphone"},
                {PlatformKind::Desktop, "scene-app", "scene-banner"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(engine::platform::kindName(row.kind));
        // The platform is set before the load, since the component picks its identifiers while
        // starting.
        engine::platform::setKind(row.kind);
        game::RectangleBannerAd_aa* banner = nullptr;
        load([&] {
            banner = GameObject::create("Banner")->addComponent<game::RectangleBannerAd_aa>();
            banner->AppId = "scene-app";
            banner->BannerAdId = "scene-banner";
            banner->ios_AppId = "";  // empty in the scene: taken from the settings
        });
        EXPECT_EQ(banner->AppId, row.appId);
        EXPECT_EQ(banner->BannerAdId, row.bannerId);
        EXPECT_EQ(banner->ios_AppId, "app-iphone");
        // The view can be null, as it is offline or on a small device, so this stops the row
        // before the pointer is used.
        ASSERT_NE(banner->bannerView, nullptr);
        EXPECT_EQ(banner->bannerView->adUnitId(), row.bannerId);
    }
}

TEST_F(Banners, BothBannersOnALargeScreenOnlyTheBottomOneOnASmallOne) {
    // Each small screen falls short in one direction only: 1024x768 is high enough but too narrow,
    // and 1280x600 is wide enough but too low. The rectangle needs both.
    const struct {
        int width, height;
        bool rectangle;
    } rows[] = {{1280, 720, true}, {1920, 1080, true}, {1024, 768, false}, {1280, 600, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        engine::platform::setScreenSize(row.width, row.height);
        loadLevel();
        // The service is fetched again, so that the test talks to the instance in charge and not
        // necessarily to the one just added.
        ads_ = engine::AdvertisingService::instance();
        EXPECT_FALSE(banner_->bannerView->onScreen());  // loaded, hidden in the same frame
        // The counter reads 2 once an ad has loaded; when the request fails it stays at 0.
        EXPECT_EQ(game::RectangleBannerAd_aa::BannerAdCounter, 2);
        ads_->ShowBanner();  // the pause dialog opens
        banner_->ShowBanner();
        // The service is asked to show its rectangle on every screen, so it has to refuse on the
        // small ones by itself.
        EXPECT_EQ(ads_->banner()->onScreen(), row.rectangle);
        EXPECT_TRUE(banner_->bannerView->onScreen());
        const engine::UiRect r = banner_->bannerView->view()->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(r.x, 0);
        EXPECT_FLOAT_EQ(r.y, 0);
        // The banner stretches with the screen, so it is 1280 wide in the first row and 1920 in
        // the second.
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(row.width));
        ads_->HideBanner();
        banner_->HideBanner();
        EXPECT_FALSE(banner_->bannerView->onScreen());
    }
}

TEST_F(Banners, TheBottomBannerLogsItsEventsAndStaysAwayWithoutAnAd) {
    setSmartBanner(AdFill::Fails);
    loadLevel();
    EXPECT_EQ(game::RectangleBannerAd_aa::BannerAdCounter, 0);
    EXPECT_TRUE(engine::log::contains("HandleFailedToReceiveAd event received with message: No fill"));
    banner_->ShowBanner();
    // The view exists even without an ad, but asking to show it must have no effect.
    EXPECT_FALSE(banner_->bannerView->onScreen());

    setSmartBanner(AdFill::Ready);
    loadLevel();  // a new scene, a new banner
    EXPECT_TRUE(engine::log::contains("HandleAdLoaded event received"));
    banner_->ShowBanner();
    ASSERT_TRUE(banner_->bannerView->onScreen());
    // One click on the banner must report both events and open the link of the house ad set in
    // SetUp.
    banner_->bannerView->view()->getComponent<engine::Button>()->click();
    EXPECT_TRUE(engine::log::contains("HandleAdOpened event received"));
    EXPECT_TRUE(engine::log::contains("HandleAdLeftApplication event received"));
    EXPECT_EQ(engine::platform::openedUrls().back(), "market://details?id=org.example.heli");
}

TEST_F(Banners, NoBottomBannerOfflineOrOnASmallDevice) {
    // Each row has a single obstacle: no internet with plenty of memory, or internet with only 512
    // MB. Either one is enough to prevent the banner.
    const struct {
        bool internet;
        int memoryMB;
    } rows[] = {{false, 4096}, {true, 512}};
    for (const auto& row : rows) {
        engine::platform::setInternetReachable(row.internet);
        engine::platform::setSystemMemoryMB(row.memoryMB);
        loadLevel();
        EXPECT_EQ(banner_->bannerView, nullptr);
        // With no view created, showing must still work as a harmless call. The check then asks
        // the component, as there is no view to ask.
        banner_->ShowBanner();
        EXPECT_FALSE(banner_->bannerVisible());
    }
}

TEST_F(Banners, TheBottomBannerGoesWithItsScene) {
    loadLevel();
    engine::GameObject* view = banner_->bannerView->view();
    ASSERT_NE(view, nullptr);
    // The raw pointer may dangle once the scene is replaced. The reference can still be asked, and
    // the test accepts a view that is gone or on its way out.
    const engine::Ref<engine::GameObject> ref(view);
    load([] {}, 1);
    EXPECT_FALSE(ref.get() && !ref->isDestroying());
}

class MenuReward : public Banners {
protected:
    // The panel's references are filled in inside the load callback, before it starts. The message
    // begins hidden, so seeing it later means the panel showed it.
    game::MenuCashPanel* loadMenu() {
        game::MenuCashPanel* panel = nullptr;
        load(
            [&] {
                GameObject::create("Ads")->addComponent<engine::AdvertisingService>();
                panel = GameObject::create("CashPanel")->addComponent<game::MenuCashPanel>();
                panel->CashText = GameObject::create("Cash")->addComponent<engine::Text>();
                GameObject* msg = GameObject::create("VideoNotAvailable");
                msg->setActive(false);
                panel->VideoNotAvailbleMSG = msg;
            },
            1);
        return panel;
    }
};

TEST_F(MenuReward, AWatchedVideoPaysAndShowsTheNewCash) {
    // The cash is stored before the menu loads, so the panel starts from 1200, and the reward of
    // 500 makes 1700.
    Prefs::setInt(keys::CashDB, 1200);
    game::MenuCashPanel* panel = loadMenu();
    panel->RewardedAdShowMultiple();
    // These frames have to outlast the one-second video, because the reward is paid only after it
    // has been watched.
    frames(70);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1700);
    EXPECT_EQ(panel->CashText->text, "1700");
    EXPECT_FALSE(panel->VideoNotAvailbleMSG->activeSelf());
}

TEST_F(MenuReward, NoVideoShowsTheMessage) {
    engine::ads::AdSettings s = engine::ads::settings();
    // Both video settings fail, so that neither can supply a video in place of the other.
    s.rewardedVideo = AdFill::Fails;
    s.videoSource = AdFill::Fails;
    engine::ads::setSettings(s);
    Prefs::setInt(keys::CashDB, 1200);
    game::MenuCashPanel* panel = loadMenu();
    panel->RewardedAdShowMultiple();
    // No frame runs after the request, so the message must appear within the call, with the cash
    // and the reward key untouched.
    EXPECT_TRUE(panel->VideoNotAvailbleMSG->activeSelf());
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1200);
    EXPECT_EQ(Prefs::getInt(keys::RewardWacthed), 0);
}

}  // namespace
}  // namespace services_test
