#include "engine/platform/advertising.h"

#include "engine/core/registry.h"
#include "engine/platform/platform.h"

namespace engine {

void AdvertisingService::ShowBanner() {
    ++showBannerCalls;
    if (platform::screenWidth() >= 1280 && platform::screenHeight() >= 720) bannerVisible_ = true;
}

void AdvertisingService::HideBanner() {
    ++hideBannerCalls;
    bannerVisible_ = false;
}

void AdvertisingService::RewardedAdShowMultiple() {}

PURSUIT_COMPONENT(AdvertisingService) {
    t.method("ShowBanner", &AdvertisingService::ShowBanner);
    t.method("HideBanner", &AdvertisingService::HideBanner);
    t.method("RewardedAdShowMultiple", &AdvertisingService::RewardedAdShowMultiple);
}

}  // namespace engine
