/*
 * Simulates ad sources: a load waits the configured time and then succeeds or fails as the
 * settings say, and a show puts a house ad card on the screen. Banners, interstitials and rewarded
 * videos go through loadAd, which records the request and posts the outcome; the last two need a
 * finished load before each show. The video source has no load event and compares the clock with a
 * ready time instead. Each ad object holds an alive_ token, and the callbacks given to cards and
 * banners check it before they run.
 */
#include "engine/platform/ad_sources.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/ad_events.h"
#include "engine/platform/ad_settings.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/platform.h"

namespace engine::ads {
namespace {

constexpr const char* kNoFill = "No fill";

std::vector<std::string>& appIds() {
    static std::vector<std::string> ids;
    return ids;
}

// Without a runtime the clock stands at 0, so a video source with a positive load time does not
// become ready until one exists.
double now() { return Runtime::exists() ? static_cast<double>(Time::unscaledTime()) : 0.0; }

void fire(const std::function<void()>& event) {
    if (event) event();
}

// A card's callbacks may outlive the ad object that showed it.
template <class Fn>
auto guarded(const std::shared_ptr<int>& alive, Fn fn) {
    // Only a weak pointer is kept, so the callback does not prolong the token's life; once the ad
    // object is gone the call does nothing.
    return [weak = std::weak_ptr<int>(alive), fn](auto&&... args) {
        if (!weak.expired()) fn(std::forward<decltype(args)>(args)...);
    };
}

// Loads take `loadSeconds`, then succeed or fail as the source's setting says.
void completeLoad(const std::shared_ptr<int>& alive, AdFill fill, bool& loaded, const AdEvents& events) {
    // The fill is fixed when the load is requested, not when it completes. loaded and events are
    // references to members of the ad object, so this must not run after that object has gone.
    post(alive, settings().loadSeconds, [fill, &loaded, &events] {
        loaded = fill != AdFill::Fails;
        if (loaded)
            fire(events.onAdLoaded);
        else if (events.onAdFailedToLoad)
            events.onAdFailedToLoad(kNoFill);
    });
}

HouseAdCard* cardOf(const Ref<Component>& card) { return static_cast<HouseAdCard*>(card.get()); }

}  // namespace

void initialize(const std::string& appId) {
    appIds().push_back(appId);
    log::info("ads: initialised for application '" + appId + "'");
}

const std::vector<std::string>& initializedAppIds() { return appIds(); }

void resetForTests() {
    setSettings({});
    clearEvents();
    clearRecordedRequests();
    appIds().clear();
}

// --- banners ---------------------------------------------------------------------

BannerView::BannerView(std::string adUnitId, AdSize size) : adUnitId_(std::move(adUnitId)), size_(size) {}

BannerView::~BannerView() {
    // The view is taken down only while it and the runtime both still exist.
    if (GameObject* v = view_.get(); v && Runtime::exists()) destroy(v);
}

void BannerView::loadAd(const AdRequest& request) {
    recordRequest("banner", adUnitId_, request);
    const AdFill fill = size_ == AdSize::MediumRectangle ? settings().rectangleBanner : settings().smartBanner;
    post(alive_, settings().loadSeconds, [this, fill] {
        if (fill == AdFill::Fails) {
            // A failed reload also switches off a view left from an earlier successful load.
            loaded_ = false;
            refresh();
            if (events.onAdFailedToLoad) events.onAdFailedToLoad(kNoFill);
            return;
        }
        // The view is made once. A reload keeps the same card and link and does not advance the
        // house ad rotation.
        if (!view_.get()) {
            HouseAd ad = nextHouseAd();
            url_ = ad.url;
            view_ = makeBanner(size_ == AdSize::MediumRectangle, ad, [this, alive = std::weak_ptr<int>(alive_)] {
                if (!alive.expired()) clicked();
            });
        }
        loaded_ = true;
        // A completed load overrides a hide() made while it was pending; whoever wants the banner
        // hidden must call hide() again afterwards.
        shown_ = true;
        refresh();
        fire(events.onAdLoaded);
    });
}

void BannerView::show() {
    shown_ = true;
    refresh();
}

void BannerView::hide() {
    shown_ = false;
    refresh();
}

void BannerView::refresh() {
    // Before the first successful load there is no view, and the wish to show or hide is merely
    // remembered in shown_.
    if (GameObject* v = view_.get()) v->setActive(onScreen());
}

void BannerView::clicked() {
    fire(events.onAdOpening);
    fire(events.onAdLeftApplication);
    if (!url_.empty()) platform::openUrl(url_);
}

// --- interstitials -------------------------------------------------------------------

void InterstitialAd::loadAd(const AdRequest& request) {
    recordRequest("interstitial", adUnitId_, request);
    completeLoad(alive_, settings().interstitial, loaded_, events);
}

void InterstitialAd::show() {
    if (!loaded_) {
        log::warning("ads: interstitial shown before it has loaded; nothing to show");
        return;
    }
    // One load pays for one show: the flag is cleared first, so a second show() needs another
    // loadAd().
    loaded_ = false;
    ++shown_;
    // Skipped is read from the settings now, while the load used the setting from the time of its
    // request.
    HouseAdCard* card = showCard(CardKind::Interstitial, nextHouseAd(), settings().interstitial == AdFill::Skipped);
    card->onEnd = guarded(alive_, [this](CardEnd) { fire(events.onAdClosed); });
    card->onOpen = guarded(alive_, [this] { fire(events.onAdLeftApplication); });
    card_ = card;
    // Opening is reported inside this call; the load result, by contrast, arrives through post.
    fire(events.onAdOpening);
}

HouseAdCard* InterstitialAd::card() const { return cardOf(card_); }

// --- rewarded videos -----------------------------------------------------------------

void RewardedVideoAd::loadAd(const AdRequest& request, const std::string& adUnitId) {
    recordRequest("rewarded", adUnitId, request);
    completeLoad(alive_, settings().rewardedVideo, loaded_, events);
}

void RewardedVideoAd::show() {
    if (!loaded_) {
        log::warning("ads: rewarded video shown before it has loaded; nothing to show");
        return;
    }
    loaded_ = false;
    ++shown_;
    HouseAdCard* card = showCard(CardKind::Rewarded, nextHouseAd(), settings().rewardedVideo == AdFill::Skipped);
    card->onEnd = guarded(alive_, [this](CardEnd how) {
        // The reward comes before the closed event, and only for a video that ran to its end.
        if (how == CardEnd::Finished && onAdRewarded) onAdRewarded("Reward", 1);
        fire(events.onAdClosed);
    });
    card->onOpen = guarded(alive_, [this] { fire(events.onAdLeftApplication); });
    card_ = card;
    fire(events.onAdOpening);
    fire(onAdStarted);
}

HouseAdCard* RewardedVideoAd::card() const { return cardOf(card_); }

// --- the video source ----------------------------------------------------------------

void VideoSource::initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    ++initializations_;
    // Each call pushes readiness back: with loadSeconds 2, a start at time 10 is ready at 12, and
    // another at 11 moves that to 13.
    readyAt_ = now() + settings().loadSeconds;
    log::debug("ads: video source initialised with '" + gameId + "'" + (testMode ? " in test mode" : ""));
}

bool VideoSource::isReady(const std::string&) const {
    // The placement plays no part in readiness. The small tolerance lets a clock that is equal but
    // for rounding count as having arrived.
    return initialized_ && settings().videoSource != AdFill::Fails && now() + 1e-9 >= readyAt_;
}

void VideoSource::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    if (!isReady(placement)) {
        // The failure is posted rather than called here, so the caller's handler does not run
        // inside its own show().
        post(alive_, 0, [onResult] {
            if (onResult) onResult(ShowResult::Failed);
        });
        return;
    }
    ++shown_;
    readyAt_ = now() + settings().loadSeconds;  // it loads its next video meanwhile
    const CardKind kind = placement == kRewardedPlacement ? CardKind::Rewarded : CardKind::Video;
    HouseAdCard* card = showCard(kind, nextHouseAd(), settings().videoSource == AdFill::Skipped);
    // Any ending other than Finished counts as Skipped; Failed comes only from the branch above,
    // where no video was ready.
    card->onEnd = guarded(alive_, [onResult](CardEnd how) {
        if (onResult) onResult(how == CardEnd::Finished ? ShowResult::Finished : ShowResult::Skipped);
    });
    card_ = card;
}

HouseAdCard* VideoSource::card() const { return cardOf(card_); }

}  // namespace engine::ads
