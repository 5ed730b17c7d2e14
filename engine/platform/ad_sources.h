#pragma once
// Our ad sources, shaped like a mobile ads SDK so that the game's code reads as
// it would against one: banner views, interstitials and rewarded videos that
// load with a request and report through events, and a second source of videos
// that is asked whether it is ready. Every ad is a house ad (house_ads.h);
// whether a source has one comes from the ad settings at the moment it is asked.
// Events arrive in a later frame through the ads subsystem (ad_events.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/ad_request.h"

namespace engine {

class HouseAdCard;

namespace ads {

// Starts the ad layer for an application; later calls only record the id.
void initialize(const std::string& appId);
const std::vector<std::string>& initializedAppIds();

// Default settings, no queued events, no records (platform::resetForTests calls it).
void resetForTests();

struct AdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeftApplication;
};

enum class AdSize {
    MediumRectangle,  // 300x250 at the top-left corner
    SmartBanner,      // the full width of the screen, at the bottom
};

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size);
    ~BannerView();  // takes it off the screen
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvents events;

    void loadAd(const AdRequest& request);
    // Like an SDK's banner, a loaded banner shows itself until hidden.
    void show();
    void hide();
    bool isLoaded() const { return loaded_; }
    bool isShown() const { return shown_; }
    bool onScreen() const { return loaded_ && shown_; }
    GameObject* view() const { return view_.get(); }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }

private:
    void refresh();
    void clicked();

    std::string adUnitId_;
    AdSize size_;
    bool loaded_ = false;
    bool shown_ = false;
    std::string url_;
    Ref<GameObject> view_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvents events;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    // Shows the loaded ad (once; load again for the next).
    void show();
    HouseAdCard* card() const;
    int shown() const { return shown_; }

private:
    std::string adUnitId_;
    bool loaded_ = false;
    int shown_ = 0;
    Ref<Component> card_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class RewardedVideoAd {
public:
    RewardedVideoAd() = default;
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    AdEvents events;
    std::function<void()> onAdStarted;
    std::function<void(const std::string& type, double amount)> onAdRewarded;

    void loadAd(const AdRequest& request, const std::string& adUnitId);
    bool isLoaded() const { return loaded_; }
    void show();
    HouseAdCard* card() const;
    int shown() const { return shown_; }

private:
    bool loaded_ = false;
    int shown_ = 0;
    Ref<Component> card_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The second source: full-screen and rewarded videos by placement.
class VideoSource {
public:
    enum class ShowResult { Finished, Skipped, Failed };
    static constexpr const char* kVideoPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    VideoSource() = default;
    VideoSource(const VideoSource&) = delete;
    VideoSource& operator=(const VideoSource&) = delete;

    // (Re)starts the source; it has a video again once it has loaded one.
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool isReady(const std::string& placement = kVideoPlacement) const;
    // The result arrives when the video ends (Failed in a later frame when none is ready).
    void show(const std::string& placement, std::function<void(ShowResult)> onResult);
    HouseAdCard* card() const;
    int initializations() const { return initializations_; }
    int shown() const { return shown_; }

private:
    bool initialized_ = false;
    double readyAt_ = 0;
    int initializations_ = 0;
    int shown_ = 0;
    Ref<Component> card_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ads
}  // namespace engine
