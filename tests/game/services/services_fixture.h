#pragma once
// A runtime with the input and ads subsystems, an in-memory store, default
// device facts and the shipped service settings; components of the services
// subsystem put into a scene built in code.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/ad_events.h"
#include "engine/platform/analytics.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/notifications.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/services/ServiceSettings.h"
#include "game/state/keys.h"

namespace services_test {

using engine::GameObject;
using engine::PlatformKind;
using engine::Prefs;
namespace keys = game::keys;
namespace service_settings = game::service_settings;

inline constexpr float kFrame = 1.0f / 60.0f;

inline void resetServices() {
    engine::platform::resetForTests();
    engine::notifications::resetForTests();
    engine::android::clearCalls();
    engine::analytics::clearRecorded();
    engine::Input::reset();
    engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
    service_settings::reload("");
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetServices();
        rt_.addSubsystem<engine::InputSubsystem>();
        engine::ads::install(rt_);
    }
    void TearDown() override {
        engine::analytics::setSink(nullptr);
        engine::analytics::setDependencyChecker(nullptr);
        engine::Input::reset();
    }

    // A scene of `buildIndex` built by `build`, after its first frame.
    void load(const std::function<void()>& build, int buildIndex = 2) {
        rt_.loadSceneNow(
            "scene", [&](engine::Scene&) { build(); }, buildIndex);
        frames(1);
    }
    template <class T>
    T* loadWith(int buildIndex = 2) {
        T* c = nullptr;
        load([&] { c = GameObject::create("Host")->addComponent<T>(); }, buildIndex);
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_.frame(kFrame);
    }
    // Presses a key for one frame, as a player would.
    void press(const char* key) {
        engine::Input::setKeyHeld(key, true);
        frames(1);
        engine::Input::setKeyHeld(key, false);
        frames(1);
    }

    engine::ScopedPrefsStore prefs_;
    engine::Runtime rt_;
};

}  // namespace services_test
