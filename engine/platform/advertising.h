#pragma once
// The advertising service: one persistent component for the whole run that
// shows a rectangle banner, full-screen ads and rewarded videos. The game calls
// it directly (banners, rewarded videos) and through request keys in the
// preferences store that the service polls every frame:
//
//   "LoadAdCallDB", "PauseAdCallDB", "LvlCompleteAdCallDB", "LvlFailedAdCallDB"
//       at most one served per frame, in that order, on devices with more than
//       RammmSize MB; each served key is written back to 0;
//   "RewardAdCallDB"  a rewarded video, on any device.
//
// Full-screen ads alternate between the interstitial and the video source by
// "PUSEDB", "CompleteAdDB" and "FailedAdDB", and are off while "Pservices" is
// not 0 (no app store). A rewarded video pays 500 cash in the menu (build index
// 1) and otherwise reports through "RewardWacthed" (1 earned, 2 not).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

namespace ads {
class BannerView;
class InterstitialAd;
class RewardedVideoAd;
class VideoSource;
}  // namespace ads

// What the menu's cash panel shows of a rewarded video's outcome. The service
// looks for a component with this interface in the menu scene.
class AdRewardPresenter {
public:
    virtual ~AdRewardPresenter() = default;
    virtual void showCash(int cash) = 0;
    virtual void showVideoNotAvailable() = 0;
};

class AdvertisingService : public Component {
public:
    static constexpr int kMenuReward = 500;
    // Pays a rewarded video's cash and returns the new balance. By default it
    // adds to "CashDB" here; the game routes it through its own cash journal.
    using RewardPayer = std::function<int(int amount)>;
    static void setRewardPayer(RewardPayer payer);

    AdvertisingService();
    ~AdvertisingService() override;

    int RammmSize = 512;  // MB; devices with no more than this get no banners and no full-screen ads

    void awake() override;
    void start() override;
    void update() override;

    // Shows the rectangle banner (only on a screen of at least 1280x720 and when a banner exists).
    void ShowBanner();
    void HideBanner();
    void RewardedAdShowMultiple();
    // The full-screen ads of the request keys.
    void ShowPauseAd();
    void ShowLevelCompleteAd();
    void ShowLevelFailedAd();

    // 0 none, 1 freshly loaded (hidden in the next frame), 2 hidden after loading.
    static int bannerCounter;
    // The instance that lives for the run (null before the first is created).
    static AdvertisingService* instance();

    // The banner has been asked to show (it draws once it has loaded).
    bool bannerRequested() const;
    bool bannerVisible() const;
    int showBannerCalls = 0;
    int hideBannerCalls = 0;

    ads::BannerView* banner() const { return banner_.get(); }
    ads::InterstitialAd* interstitial() const { return interstitial_.get(); }
    ads::RewardedVideoAd& rewardedVideo() const { return *rewarded_; }
    ads::VideoSource& videoSource() const { return *video_; }
    bool isDuplicate() const { return duplicate_; }

private:
    enum class Source { Interstitial, Video };
    struct Moment;
    bool memoryAllowsAds() const;
    void pollRequests();
    void serveFullScreen(const Moment& moment);
    bool tryShow(Source source);
    void requestBanner();
    void requestInterstitial();
    void requestRewardedVideo();
    void restartVideoSource();
    void subscribeRewardedVideo();
    void onVideoResult(int result);
    void rewardEarned();
    void rewardUnavailable();

    bool duplicate_ = false;
    std::string appId_, bannerId_, interstitialId_, rewardedId_, videoGameId_;
    std::unique_ptr<ads::BannerView> banner_;
    std::unique_ptr<ads::InterstitialAd> interstitial_;
    std::unique_ptr<ads::RewardedVideoAd> rewarded_;
    std::unique_ptr<ads::VideoSource> video_;
};

}  // namespace engine
