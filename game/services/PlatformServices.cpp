/*
 * Carries the service settings into the engine's ads, analytics, notifications and links. The
 * constructor reloads the settings first, since the web forms, the ad settings and the analytics
 * configuration are all read from them. stop() takes back the reward payer and the link opener,
 * closes the notifications and ends the objects owned here; the destructor calls it too.
 */
#include "game/services/PlatformServices.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/ad_events.h"
#include "engine/platform/advertising.h"
#include "engine/platform/desktop_open.h"
#include "engine/platform/notifications.h"
#include "game/services/SaveTroubleNotice.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ad_back_key.h"
#include "game/state/payouts.h"

namespace game {
namespace {

void badSetting(const std::string& name, const std::string& value, const char* expected) {
    engine::log::warning("service settings: " + name + " = \"" + value + "\" is not " + expected +
                         "; the default is used");
}

void readFill(const char* name, engine::ads::AdFill& out) {
    const std::string v = service_settings::value(name);
    // An empty value keeps the default without a word; only text that is present but not
    // understood is logged.
    if (!v.empty() && !engine::ads::parseFill(v, out)) badSetting(name, v, "ready, fails or skipped");
}

template <class T>
void readNumber(const char* name, T& out) {
    const std::string v = service_settings::value(name);
    if (v.empty()) return;
    // Parsed into a separate variable, so a refused value leaves the default in out untouched.
    T parsed{};
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    // The whole text must be one number: "12s" stops at the s and is refused, as is "2.5" for a
    // whole-number setting. The isfinite check is for floating types, where from_chars accepts
    // "inf" and "nan".
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(static_cast<double>(parsed)) || parsed < 0)
        badSetting(name, v, "a number 0 or more");
    else
        out = parsed;
}

}  // namespace

engine::ads::AdSettings adSettingsFor(engine::PlatformKind kind) {
    using service_settings::forPlatform;
    engine::ads::AdSettings s;
    s.appId = forPlatform("AdAppId", kind);
    s.rectangleBannerId = forPlatform("AdRectangleBannerId", kind);
    s.interstitialId = forPlatform("AdInterstitialId", kind);
    s.rewardedVideoId = forPlatform("AdRewardedVideoId", kind);
    s.videoGameId = forPlatform("AdVideoGameId", kind);
    readFill("AdFill.RectangleBanner", s.rectangleBanner);
    readFill("AdFill.SmartBanner", s.smartBanner);
    readFill("AdFill.Interstitial", s.interstitial);
    readFill("AdFill.RewardedVideo", s.rewardedVideo);
    readFill("AdFill.VideoSource", s.videoSource);
    readNumber("AdLoadSeconds", s.loadSeconds);
    readNumber("AdCloseDelaySeconds", s.closeDelaySeconds);
    readNumber("AdVideoSeconds", s.videoSeconds);
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        engine::ads::HouseAd ad{service_settings::value("CrossPromoTitle" + n),
                                service_settings::value("CrossPromoLine" + n),
                                forPlatform("CrossPromoStorePageUrl" + n, kind)};
        // An entry without a title is dropped and the rest close up: with only titles 1 and 3 set,
        // the third ad sits at index 1.
        if (!ad.title.empty()) s.houseAds.push_back(std::move(ad));
    }
    return s;
}

engine::analytics::DeliveryConfig analyticsConfigFor(const std::string& dataDir) {
    engine::analytics::DeliveryConfig c;
    // With no data directory the outbox path keeps its default instead of pointing at the root of
    // the file system.
    if (!dataDir.empty()) c.outboxPath = dataDir + "/analytics.db";
    c.collectorUrl = service_settings::value("AnalyticsCollectorUrl");
    // An empty scheme leaves the default standing, whereas the collector address above is taken
    // even when empty.
    if (std::string scheme = service_settings::value("AnalyticsCollectorScheme"); !scheme.empty())
        c.scheme = std::move(scheme);
    readNumber("AnalyticsBatchSize", c.batchSize);
    readNumber("AnalyticsBatchDelaySeconds", c.batchDelaySeconds);
    readNumber("AnalyticsFirstRetrySeconds", c.firstRetrySeconds);
    readNumber("AnalyticsMaxRetrySeconds", c.maxRetrySeconds);
    return c;
}

void registerWebForms() {
    std::vector<std::string> names = {"DeveloperStorePageUrl", "GameStorePageUrl"};
    for (int k = 1; k <= 5; ++k) names.push_back("CrossPromoStorePageUrl" + std::to_string(k));
    for (const std::string& name : names)
        for (const char* platformName : {"android", "iphone"}) {
            const std::string key = name + "." + platformName;
            const std::string store = service_settings::value(key), web = service_settings::value(key + ".web");
            // The pair is, for example, "GameStorePageUrl.android" and
            // "GameStorePageUrl.android.web". Both platforms' pairs are registered whichever one
            // is running, and a pair with either half empty is skipped.
            if (!store.empty() && !web.empty()) engine::platform::setWebForm(store, web);
        }
}

PlatformServices::PlatformServices(engine::Runtime& runtime, const Options& o) {
    namespace platform = engine::platform;
    service_settings::reload(o.dataDir);
    registerWebForms();
    // Uses the settings reloaded above, chosen for the running platform, and hands them over
    // before the ads are installed in the runtime.
    engine::ads::setSettings(adSettingsFor(platform::kind()));
    engine::ads::install(runtime);
    runtime.addSubsystem<AdBackKey>();
    analytics_ = std::make_unique<engine::analytics::AnalyticsDelivery>(analyticsConfigFor(o.dataDir));
    // An empty directory skips both steps, since the joined paths would then start at the root.
    if (!o.dataDir.empty()) {
        engine::notifications::open(o.dataDir + "/notifications.db");
        platform::setScreenshotDirectory(o.dataDir + "/screenshots");
    }
    if (o.desktopOpener) platform::setUrlOpener(platform::openWithDesktop);
    if (o.measureInternet) reachability_ = std::make_unique<engine::platform::reachability::Monitor>();
    // Added only when the runtime has none, so a watch already there is not doubled.
    if (!runtime.subsystem<SaveTroubleWatch>()) runtime.addSubsystem<SaveTroubleWatch>();
    // The engine's ads reach the game's payouts only through this callback, and the result of
    // payouts::add goes back to them. It captures nothing, so it holds no pointer to this object.
    engine::AdvertisingService::setRewardPayer([](int amount) { return payouts::add(amount, "rewarded video"); });
}

PlatformServices::~PlatformServices() { stop(); }

// May run twice, once by a direct call and again from the destructor, so any step added here must
// bear repeating.
void PlatformServices::stop() {
    reachability_.reset();
    engine::AdvertisingService::setRewardPayer(nullptr);
    analytics_.reset();
    engine::notifications::close();
    engine::platform::setUrlOpener(nullptr);
}

}  // namespace game
