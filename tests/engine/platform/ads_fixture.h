#pragma once
// A runtime with the ads subsystem, an in-memory store and default device
// facts; the advertising service in a scene of a chosen build index (1 is the
// menu), with a stand-in for the menu's cash panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/ad_events.h"
#include "engine/platform/ad_settings.h"
#include "engine/platform/ad_sources.h"
#include "engine/platform/advertising.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"

namespace ads_test {

using engine::AdvertisingService;
using engine::Prefs;
using engine::ads::AdFill;

inline constexpr float kFrame = 1.0f / 60.0f;

class PresenterSpy : public engine::Component, public engine::AdRewardPresenter {
public:
    std::vector<int> cashShown;
    int notAvailable = 0;
    void showCash(int cash) override { cashShown.push_back(cash); }
    void showVideoNotAvailable() override { ++notAvailable; }
};

struct Fills {
    AdFill rectangleBanner = AdFill::Ready, interstitial = AdFill::Ready, rewardedVideo = AdFill::Ready,
           videoSource = AdFill::Ready;
};

// A fresh store and runtime, for a table row that needs a first-time service.
struct World {
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    World() { engine::ads::install(rt); }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::ads::install(rt_);
    }

    static void setFills(const Fills& f, float loadSeconds = 0) {
        engine::ads::AdSettings s;
        s.videoSeconds = 1.0f;
        s.closeDelaySeconds = 0.5f;
        s.rectangleBanner = f.rectangleBanner;
        s.interstitial = f.interstitial;
        s.rewardedVideo = f.rewardedVideo;
        s.videoSource = f.videoSource;
        s.loadSeconds = loadSeconds;
        s.houseAds = {{"Rally Pursuit", "Dirt roads", "market://details?id=org.example.rally"}};
        engine::ads::setSettings(s);
    }

    // The service in a fresh scene of `buildIndex`, after its first frame.
    AdvertisingService* loadService(int buildIndex = 2) {
        engine::Runtime::current().loadSceneNow(
            "scene",
            [&](engine::Scene&) {
                engine::GameObject::create("Ads")->addComponent<AdvertisingService>();
                presenter_ = engine::GameObject::create("CashPanel")->addComponent<PresenterSpy>();
            },
            buildIndex);
        frames(1);
        return AdvertisingService::instance();
    }

    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Runtime::current().frame(dt);
    }

    // The full-screen card on screen, if any.
    static engine::HouseAdCard* card() { return engine::findObjectOfType<engine::HouseAdCard>(); }

    engine::ScopedPrefsStore prefs_;
    engine::Runtime rt_;
    PresenterSpy* presenter_ = nullptr;
};

}  // namespace ads_test
