#include "game/services/RectangleBannerAd_aa.h"

#include "engine/core/registry.h"

namespace game {

int RectangleBannerAd_aa::BannerAdCounter = 0;

// The banner's loading and its ad layer come with the services work; until
// then a banner exists from the start and shows or hides on request.
void RectangleBannerAd_aa::awake() {}
void RectangleBannerAd_aa::start() {
    BannerAdCounter = 0;
    bannerExists_ = true;
}
void RectangleBannerAd_aa::update() {}
void RectangleBannerAd_aa::onDestroy() {}
void RectangleBannerAd_aa::ShowBanner() {
    if (bannerExists_) bannerVisible_ = true;
}
void RectangleBannerAd_aa::HideBanner() {
    if (bannerExists_) bannerVisible_ = false;
}

PURSUIT_COMPONENT(RectangleBannerAd_aa) {
    t.field("AppId", &RectangleBannerAd_aa::AppId);
    t.field("BannerAdId", &RectangleBannerAd_aa::BannerAdId);
    t.field("Android_AppId", &RectangleBannerAd_aa::Android_AppId);
    t.field("Android_BannerAdId", &RectangleBannerAd_aa::Android_BannerAdId);
    t.field("ios_AppId", &RectangleBannerAd_aa::ios_AppId);
    t.field("ios_BannerAdId", &RectangleBannerAd_aa::ios_BannerAdId);
    t.method("ShowBanner", &RectangleBannerAd_aa::ShowBanner);
    t.method("HideBanner", &RectangleBannerAd_aa::HideBanner);
}

}  // namespace game
