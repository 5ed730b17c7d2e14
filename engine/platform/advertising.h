#pragma once
// The advertising service: one persistent component for the whole run that
// shows a rectangle banner, full-screen ads and rewarded videos. The game calls
// it directly (banners, rewarded videos) and through request keys in the
// preferences store that the service polls every frame.

#include "engine/core/object.h"

namespace engine {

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
    // Shows the rectangle banner (only on a screen of at least 1280x720 and when a banner exists).
    void ShowBanner();
    void HideBanner();
    void RewardedAdShowMultiple();

    bool bannerVisible() const { return bannerVisible_; }
    int showBannerCalls = 0;
    int hideBannerCalls = 0;

private:
    bool bannerVisible_ = false;
};

}  // namespace engine
