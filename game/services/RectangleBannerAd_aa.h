#pragma once
// The second banner of a gameplay scene: a full-width banner at the bottom,
// driven directly through our mobile ads layer.

#include <string>

#include "engine/core/object.h"

namespace game {

class RectangleBannerAd_aa : public engine::Component {
public:
    std::string AppId, BannerAdId;
    std::string Android_AppId, Android_BannerAdId, ios_AppId, ios_BannerAdId;
    // Shared by every instance: 0 none, 1 freshly loaded, 2 hidden after loading.
    static int BannerAdCounter;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowBanner();
    void HideBanner();
    bool bannerVisible() const { return bannerVisible_; }

protected:
    bool bannerVisible_ = false;
    bool bannerExists_ = false;
};

}  // namespace game
