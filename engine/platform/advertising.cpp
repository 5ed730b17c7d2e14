/*
 * Serves banner, interstitial and rewarded ads for the whole run from one service that outlives
 * its scene. Other code asks for an ad by setting a preference key to 1; update polls those keys,
 * runs the matching handler and clears the key. Full-screen moments alternate between the
 * interstitial and the video source through a stored turn, while rewarded videos try the rewarded
 * ad first and the video source second. Reward outcomes go to a preference outside the menu, or to
 * cash and the panel inside it. awake must run before start, because it copies the identifiers
 * that the sources are started with.
 */
#include "engine/platform/advertising.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/platform/ad_keys.h"
#include "engine/platform/ad_request.h"
#include "engine/platform/ad_settings.h"
#include "engine/platform/ad_sources.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

Ref<AdvertisingService> g_instance;

constexpr int kMenuBuildIndex = 1;

// Asked when an outcome arrives, not when the video was requested, so the scene active at that
// moment decides how a reward is delivered.
bool inMenu() { return SceneManager::activeBuildIndex() == kMenuBuildIndex; }

AdRewardPresenter* rewardPresenter() { return findObjectOfType<AdRewardPresenter>(); }

// Empty until setRewardPayer fills it, and shared by every instance; being a function-local
// static, it can be set before any service exists. While it is empty, menu rewards go through
// addCash.
AdvertisingService::RewardPayer& rewardPayer() {
    static AdvertisingService::RewardPayer payer;
    return payer;
}

// Cash at the top of its 32-bit key stays there instead of wrapping round to a debt.
int addCash(int amount) {
    // The sum is made in 64 bits and then clamped: 2147483000 + 1000 gives 2147484000, stored as
    // 2147483647. Only the upper end is clamped, which is enough as long as amount is not
    // negative.
    const int cash = static_cast<int>(
        std::min<int64_t>(int64_t{Prefs::getInt(ad_keys::CashDB)} + amount, std::numeric_limits<int>::max()));
    Prefs::setInt(ad_keys::CashDB, cash);
    return cash;
}

}  // namespace

// The payer takes over the whole payment, since addCash is then skipped. What it returns is the
// figure the menu panel shows as cash.
void AdvertisingService::setRewardPayer(RewardPayer payer) { rewardPayer() = std::move(payer); }

// A full-screen moment: its alternation key, the source it tries first when
// the key is 0, and whether finding neither ready at key 0 reloads the sources
// (at key 1 it always does).
struct AdvertisingService::Moment {
    const char* key;
    Source firstAtZero;
    bool reloadWhenNoneAtZero;
};

// 0 while no banner has loaded or after a failed load, 1 from a load until the next update, 2 once
// that update has hidden the banner.
int AdvertisingService::bannerCounter = 0;

// rewarded_ and video_ exist from construction and are used without null checks. banner_ and
// interstitial_ are made on request, so code that uses them has to test them first.
AdvertisingService::AdvertisingService()
    : rewarded_(std::make_unique<ads::RewardedVideoAd>()), video_(std::make_unique<ads::VideoSource>()) {}

AdvertisingService::~AdvertisingService() = default;

AdvertisingService* AdvertisingService::instance() { return g_instance.get(); }

// --- start-up ----------------------------------------------------------------------

void AdvertisingService::awake() {
    // A live service already on its way out does not count, so the newcomer takes its place
    // instead of both going.
    if (AdvertisingService* live = g_instance.get(); live && live != this && !live->gameObject().isDestroying()) {
        // One service for the whole run: the one a later scene brings goes.
        duplicate_ = true;
        // start, update and RewardedAdShowMultiple check duplicate_, so this copy never starts a
        // source or consumes a request key meant for the live service.
        destroy(&gameObject());
        return;
    }
    g_instance = this;
    dontDestroyOnLoad(&gameObject());

    // Set on every awake, so a value given to the field earlier does not survive.
    RammmSize = 512;
    const ads::AdSettings& s = ads::settings();
    appId_ = s.appId;
    bannerId_ = s.rectangleBannerId;
    interstitialId_ = s.interstitialId;
    rewardedId_ = s.rewardedVideoId;
    videoGameId_ = s.videoGameId;
    // An outcome left over from an earlier run would otherwise read as the result of a new video.
    Prefs::setInt(ad_keys::RewardWacthed, 0);
}

void AdvertisingService::start() {
    if (duplicate_) return;
    bannerCounter = 0;
    ads::initialize(appId_);
    // Handlers go on before the first load is requested, and only once, because the same rewarded
    // ad object is reloaded for the whole run.
    subscribeRewardedVideo();
    video_->initialize(videoGameId_, false);
    requestRewardedVideo();
    if (memoryAllowsAds()) {
        requestBanner();
        requestInterstitial();
    }
}

// Strictly greater: with RammmSize at 512, a device reporting 512 MB gets no banner or
// interstitial at start-up, and one reporting 513 does.
bool AdvertisingService::memoryAllowsAds() const { return platform::systemMemoryMB() > RammmSize; }

// --- every frame ---------------------------------------------------------------------

void AdvertisingService::update() {
    if (duplicate_) return;
    // A banner shows itself when it has loaded; keep it hidden until asked for.
    if (bannerCounter == 1) {
        if (banner_) banner_->hide();
        bannerCounter = 2;
    }
    pollRequests();
}

void AdvertisingService::pollRequests() {
    if (memoryAllowsAds()) {
        struct Request {
            const char* key;
            void (AdvertisingService::*handler)();
        };
        // Table order is priority, as at most one entry is handled per frame. With the pause and
        // level-complete keys both at 1, the pause ad is served now and the other in the next
        // frame. An entry without a handler is just cleared, but still uses up that frame's turn.
        static constexpr Request kRequests[] = {
            {ad_keys::LoadAdCallDB, nullptr},
            {ad_keys::PauseAdCallDB, &AdvertisingService::ShowPauseAd},
            {ad_keys::LvlCompleteAdCallDB, &AdvertisingService::ShowLevelCompleteAd},
            {ad_keys::LvlFailedAdCallDB, &AdvertisingService::ShowLevelFailedAd},
        };
        for (const Request& r : kRequests) {
            if (Prefs::getInt(r.key) != 1) continue;
            if (r.handler) (this->*r.handler)();
            Prefs::setInt(r.key, 0);
            break;  // the others wait for later frames
        }
    }
    // Outside the memory check, so rewarded videos are served on small devices too, possibly in
    // the same frame as a request from the table.
    if (Prefs::getInt(ad_keys::RewardAdCallDB) == 1) {
        RewardedAdShowMultiple();
        Prefs::setInt(ad_keys::RewardAdCallDB, 0);
    }
}

// --- full-screen ads -------------------------------------------------------------------

void AdvertisingService::ShowPauseAd() { serveFullScreen({ad_keys::PUSEDB, Source::Interstitial, false}); }
void AdvertisingService::ShowLevelCompleteAd() { serveFullScreen({ad_keys::CompleteAdDB, Source::Interstitial, true}); }
void AdvertisingService::ShowLevelFailedAd() { serveFullScreen({ad_keys::FailedAdDB, Source::Video, true}); }

// Example for a failed level: at key 0 the video is tried, then the interstitial, and the key
// becomes 1; next time the interstitial goes first and the key returns to 0.
void AdvertisingService::serveFullScreen(const Moment& m) {
    // Leaves before the turn is touched, so the alternation resumes where it stood.
    if (Prefs::getInt(ad_keys::Pservices) != 0) return;
    const int turn = Prefs::getInt(m.key);
    if (turn != 0 && turn != 1) return;  // a value the service never writes: no branch applies
    const Source other = m.firstAtZero == Source::Interstitial ? Source::Video : Source::Interstitial;
    const Source first = turn == 0 ? m.firstAtZero : other;
    const Source second = turn == 0 ? other : m.firstAtZero;
    // The short circuit keeps it to one ad per moment: the second source is tried only if the
    // first had nothing.
    const bool shown = tryShow(first) || tryShow(second);
    // tryShow refills only a source it has shown, so when both were empty the reload has to be
    // asked for here.
    if (!shown && (turn == 1 || m.reloadWhenNoneAtZero)) {
        restartVideoSource();
        requestInterstitial();
    }
    // The turn passes whether or not an ad was shown.
    Prefs::setInt(m.key, turn == 0 ? 1 : 0);
}

bool AdvertisingService::tryShow(Source source) {
    if (source == Source::Interstitial) {
        if (!interstitial_ || !interstitial_->isLoaded()) return false;
        interstitial_->show();
        // A loaded interstitial can be shown once, so the next one is requested straight away.
        requestInterstitial();
        return true;
    }
    if (!video_->isReady(ads::VideoSource::kVideoPlacement)) return false;
    video_->show(ads::VideoSource::kVideoPlacement, [](ads::VideoSource::ShowResult r) {
        log::info(std::string("ads: video ended, ") + (r == ads::VideoSource::ShowResult::Finished  ? "finished"
                                                       : r == ads::VideoSource::ShowResult::Skipped ? "skipped"
                                                                                                    : "failed"));
    });
    restartVideoSource();
    return true;
}

// --- ad sources ----------------------------------------------------------------------

void AdvertisingService::requestBanner() {
    if (!platform::internetReachable() || !memoryAllowsAds()) return;
    // Destroys the old view, which takes it off the screen, before the new one is built;
    // assignment alone would build the new one first.
    banner_.reset();
    banner_ = std::make_unique<ads::BannerView>(bannerId_, ads::AdSize::MediumRectangle);
    banner_->events.onAdLoaded = [] {
        log::info("ads: banner loaded");
        // Only flags the load; the hiding is done by the next update.
        bannerCounter = 1;
    };
    banner_->events.onAdFailedToLoad = [](const std::string& message) {
        log::info("ads: banner failed to load: " + message);
        bannerCounter = 0;
    };
    banner_->events.onAdOpening = [] { log::info("ads: banner opened"); };
    banner_->events.onAdLeftApplication = [] { log::info("ads: banner left the application"); };
    banner_->loadAd(ads::standardRequest());
}

void AdvertisingService::requestInterstitial() {
    // The object and its handlers are made once and reused; later calls just load again.
    if (!interstitial_) {
        interstitial_ = std::make_unique<ads::InterstitialAd>(interstitialId_);
        ads::AdEvents& e = interstitial_->events;
        e.onAdLoaded = [] { log::info("ads: interstitial loaded"); };
        e.onAdFailedToLoad = [](const std::string& m) { log::info("ads: interstitial failed to load: " + m); };
        e.onAdOpening = [] { log::info("ads: interstitial opened"); };
        e.onAdClosed = [] { log::info("ads: interstitial closed"); };
        e.onAdLeftApplication = [] { log::info("ads: interstitial left the application"); };
    }
    interstitial_->loadAd(ads::standardRequest());
}

void AdvertisingService::requestRewardedVideo() { rewarded_->loadAd(ads::standardRequest(), rewardedId_); }

void AdvertisingService::restartVideoSource() { video_->initialize(videoGameId_, false); }

void AdvertisingService::subscribeRewardedVideo() {
    ads::AdEvents& e = rewarded_->events;
    e.onAdLoaded = [] { log::info("ads: rewarded video loaded"); };
    e.onAdFailedToLoad = [](const std::string& m) { log::info("ads: rewarded video failed to load: " + m); };
    e.onAdOpening = [] { log::info("ads: rewarded video opened"); };
    e.onAdClosed = [] { log::info("ads: rewarded video closed"); };
    e.onAdLeftApplication = [] { log::info("ads: rewarded video left the application"); };
    rewarded_->onAdStarted = [] { log::info("ads: rewarded video started"); };
    rewarded_->onAdRewarded = [this](const std::string& type, double amount) {
        log::info("ads: rewarded video paid " + std::to_string(amount) + " " + type);
        rewardEarned();
    };
}

// --- rewarded videos -------------------------------------------------------------------

void AdvertisingService::RewardedAdShowMultiple() {
    if (duplicate_) return;
    // The rewarded ad is refilled at once, whereas the video source is restarted from
    // onVideoResult, when its outcome is known. If neither is ready, the player is told first and
    // then both are reloaded.
    if (rewarded_->isLoaded()) {
        rewarded_->show();
        requestRewardedVideo();
        return;
    }
    if (video_->isReady(ads::VideoSource::kRewardedPlacement)) {
        video_->show(ads::VideoSource::kRewardedPlacement,
                     [this](ads::VideoSource::ShowResult r) { onVideoResult(static_cast<int>(r)); });
        return;
    }
    rewardUnavailable();
    restartVideoSource();
    requestRewardedVideo();
}

// result is a ShowResult passed as an int and cast back here; a value outside the enum would do
// nothing.
void AdvertisingService::onVideoResult(int result) {
    switch (static_cast<ads::VideoSource::ShowResult>(result)) {
        case ads::VideoSource::ShowResult::Finished:
            rewardEarned();
            restartVideoSource();
            requestRewardedVideo();
            break;
        // A skip counts as not earned and, unlike the other two outcomes, requests no new ads
        // here.
        case ads::VideoSource::ShowResult::Skipped:
            Prefs::setInt(ad_keys::RewardWacthed, 2);
            break;
        case ads::VideoSource::ShowResult::Failed:
            rewardUnavailable();
            restartVideoSource();
            requestRewardedVideo();
            break;
    }
}

void AdvertisingService::rewardEarned() {
    if (!inMenu()) {
        Prefs::setInt(ad_keys::RewardWacthed, 1);
        return;
    }
    const int cash = rewardPayer() ? rewardPayer()(kMenuReward) : addCash(kMenuReward);
    if (AdRewardPresenter* panel = rewardPresenter()) panel->showCash(cash);
}

void AdvertisingService::rewardUnavailable() {
    if (!inMenu()) {
        Prefs::setInt(ad_keys::RewardWacthed, 2);
        return;
    }
    if (AdRewardPresenter* panel = rewardPresenter()) panel->showVideoNotAvailable();
}

// --- banners -------------------------------------------------------------------------

void AdvertisingService::ShowBanner() {
    ++showBannerCalls;
    // Both dimensions must reach the limit: 1280x720 shows the banner, 1280x719 does not. The call
    // is counted either way.
    if (platform::screenWidth() >= 1280 && platform::screenHeight() >= 720 && banner_) banner_->show();
}

void AdvertisingService::HideBanner() {
    ++hideBannerCalls;
    if (banner_) banner_->hide();
}

// Tells whether the banner is set to show, not whether it has loaded; BannerView::onScreen needs
// both.
bool AdvertisingService::bannerVisible() const { return banner_ && banner_->isShown(); }
// Stays true after a failed load, because the failure handler keeps the banner object.
bool AdvertisingService::bannerRequested() const { return banner_ != nullptr; }

PURSUIT_COMPONENT(AdvertisingService) {
    t.field("RammmSize", &AdvertisingService::RammmSize);
    // Whether its banner was asked of the ad network (scenarios: none offline).
    t.reading<bool>("bannerRequested", [](const AdvertisingService& a) { return a.bannerRequested(); });
    t.method("ShowBanner", &AdvertisingService::ShowBanner);
    t.method("HideBanner", &AdvertisingService::HideBanner);
    t.method("RewardedAdShowMultiple", &AdvertisingService::RewardedAdShowMultiple);
    // Called directly, these three serve the ad at once, without the memory check in pollRequests
    // and without clearing a request key.
    t.method("ShowPauseAd", &AdvertisingService::ShowPauseAd);
    t.method("ShowLevelCompleteAd", &AdvertisingService::ShowLevelCompleteAd);
    t.method("ShowLevelFailedAd", &AdvertisingService::ShowLevelFailedAd);
}

}  // namespace engine
