#pragma once
// The second banner of a gameplay scene: a full-width banner at the bottom,
// driven directly through our mobile ads layer. It lives and dies with its
// scene and requests its banner once; a loaded banner stays hidden until the
// level controller shows it.

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine::ads {
class BannerView;
}

namespace game {

class RectangleBannerAd_aa : public engine::Component {
public:
    RectangleBannerAd_aa();
    ~RectangleBannerAd_aa() override;

    std::unique_ptr<engine::ads::BannerView> bannerView;  // owned; replaced by each request
    std::string AppId, BannerAdId;
    // Per-platform identifiers; those the scene leaves empty come from the service settings.
    std::string Android_AppId, Android_BannerAdId, ios_AppId, ios_BannerAdId;
    // Shared by every instance: 0 none, 1 freshly loaded, 2 hidden after loading.
    static int BannerAdCounter;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowBanner();
    void HideBanner();
    // The banner has been asked to show (it draws once it has loaded).
    bool bannerVisible() const;

private:
    void RequestBanner();
};

}  // namespace game
