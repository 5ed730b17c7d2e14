#include "game/ai/TrafficOffOnLowDev.h"

#include "engine/core/registry.h"
#include "engine/platform/platform.h"

namespace game {
namespace {
// Devices with less memory than this (MB) run without the group.
constexpr int kAndroidLimit = 1025;
constexpr int kIPhoneLimit = 513;
}  // namespace

void TrafficOffOnLowDev::onEnable() {
    int limit = 0;
    switch (engine::platform::kind()) {
        case engine::PlatformKind::Android:
            limit = kAndroidLimit;
            break;
        case engine::PlatformKind::IPhone:
            limit = kIPhoneLimit;
            break;
        default:
            return;
    }
    // A device that reports no memory size keeps its traffic.
    const int memory = engine::platform::systemMemoryMB();
    gameObject().setActive(!(memory > 0 && memory < limit));
}

PURSUIT_COMPONENT(TrafficOffOnLowDev) {}

}  // namespace game
