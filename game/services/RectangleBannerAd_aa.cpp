/*
 * Chooses the banner identifiers for the running platform, requests one banner and steers its
 * visibility through a shared counter. The identifiers are settled in awake because start hands
 * them to the ad layer and makes the request. The load callback only sets the counter to 1; the
 * next update hides the banner and moves the counter to 2, after which the show and hide methods
 * decide.
 */
#include "game/services/RectangleBannerAd_aa.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/ad_request.h"
#include "engine/platform/ad_sources.h"
#include "engine/platform/platform.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {

// Devices with no more memory than this get no banner.
constexpr int kMinMemoryMB = 512;

// A value the scene has set wins; the setting fills only an empty field, which stays empty when
// the setting has no value either.
void fillFromSettings(std::string& field, const char* setting, engine::PlatformKind kind) {
    if (field.empty()) field = service_settings::forPlatform(setting, kind);
}

}  // namespace

int RectangleBannerAd_aa::BannerAdCounter = 0;

// Constructor and destructor are defined here because the header only forward-declares BannerView,
// and the unique_ptr needs the full type to delete it.
RectangleBannerAd_aa::RectangleBannerAd_aa() = default;
RectangleBannerAd_aa::~RectangleBannerAd_aa() = default;

void RectangleBannerAd_aa::awake() {
    using engine::PlatformKind;
    fillFromSettings(Android_AppId, "AdAppId", PlatformKind::Android);
    fillFromSettings(Android_BannerAdId, "AdSmartBannerId", PlatformKind::Android);
    fillFromSettings(ios_AppId, "AdAppId", PlatformKind::IPhone);
    fillFromSettings(ios_BannerAdId, "AdSmartBannerId", PlatformKind::IPhone);
    switch (engine::platform::kind()) {
        case PlatformKind::Android:
            AppId = Android_AppId;
            BannerAdId = Android_BannerAdId;
            break;
        case PlatformKind::IPhone:
            AppId = ios_AppId;
            BannerAdId = ios_BannerAdId;
            break;
        case PlatformKind::Desktop:
            break;  // as the scene set them
    }
}

void RectangleBannerAd_aa::start() {
    // The counter is static and outlives the scene, so a value left by an earlier banner is
    // cleared before the new request.
    BannerAdCounter = 0;
    engine::ads::initialize(AppId);
    RequestBanner();
}

void RectangleBannerAd_aa::RequestBanner() {
    // Exactly 512 MB still gets no banner; 513 does. Only start calls this, so after an early
    // return bannerView stays null and showing or hiding does nothing.
    if (!engine::platform::internetReachable() || engine::platform::systemMemoryMB() <= kMinMemoryMB) return;
    // Destroys the old banner before building the new one; the assignment alone would have both
    // alive for a moment.
    bannerView.reset();
    bannerView = std::make_unique<engine::ads::BannerView>(BannerAdId, engine::ads::AdSize::SmartBanner);
    engine::ads::AdEvents& e = bannerView->events;
    // The handlers capture nothing and touch only the static counter, so they hold no pointer to a
    // component that may be gone.
    e.onAdLoaded = [] {
        engine::log::info("HandleAdLoaded event received");
        BannerAdCounter = 1;
    };
    e.onAdFailedToLoad = [](const std::string& message) {
        engine::log::info("HandleFailedToReceiveAd event received with message: " + message);
        BannerAdCounter = 0;
    };
    e.onAdOpening = [] { engine::log::info("HandleAdOpened event received"); };
    e.onAdClosed = [] { engine::log::info("HandleAdClosed event received"); };
    e.onAdLeftApplication = [] { engine::log::info("HandleAdLeftApplication event received"); };
    // Loading starts after the handlers are attached, so even an immediate result reaches them.
    bannerView->loadAd(engine::ads::standardRequest());
}

// A new banner shows itself when it has loaded; it waits hidden for the dialogs.
void RectangleBannerAd_aa::update() {
    // Acts once per load: 1 hides the banner and becomes 2. Staying at 1 would hide it again every
    // frame and undo ShowBanner.
    if (BannerAdCounter != 1) return;
    if (bannerView) bannerView->hide();
    BannerAdCounter = 2;
}

void RectangleBannerAd_aa::onDestroy() { bannerView.reset(); }

void RectangleBannerAd_aa::ShowBanner() {
    if (bannerView) bannerView->show();
}

void RectangleBannerAd_aa::HideBanner() {
    if (bannerView) bannerView->hide();
}

bool RectangleBannerAd_aa::bannerVisible() const { return bannerView && bannerView->isShown(); }

PURSUIT_COMPONENT(RectangleBannerAd_aa) {
    t.field("AppId", &RectangleBannerAd_aa::AppId);
    t.field("BannerAdId", &RectangleBannerAd_aa::BannerAdId);
    t.field("Android_AppId", &RectangleBannerAd_aa::Android_AppId);
    t.field("Android_BannerAdId", &RectangleBannerAd_aa::Android_BannerAdId);
    t.field("ios_AppId", &RectangleBannerAd_aa::ios_AppId);
    t.field("ios_BannerAdId", &RectangleBannerAd_aa::ios_BannerAdId);
    // Whether a banner was asked of the ad network (scenarios: none offline).
    t.reading<bool>("bannerRequested", [](const RectangleBannerAd_aa& r) { return r.bannerView != nullptr; });
    t.method("ShowBanner", &RectangleBannerAd_aa::ShowBanner);
    t.method("HideBanner", &RectangleBannerAd_aa::HideBanner);
}

}  // namespace game
