/*
 * Picks a far clipping distance from a table with one row per platform and one column per memory
 * band, and writes it to the object's camera when the component is enabled.
 */
#include "game/camera/CameraFarScript.h"

#include <array>

#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// Memory bands in MB: 1-512, 513-1024, 1025-1548, 1549-2000, 2001-3000, and
// anything else (0 for a device that reports nothing, or more than 3000).
int memoryBand(int mb) {
    constexpr std::array<int, 5> kUpperBounds = {512, 1024, 1548, 2000, 3000};
    // Without this check a reading of 0 would pass the 512 test and land in the smallest band.
    if (mb < 1) return 5;
    for (size_t band = 0; band < kUpperBounds.size(); ++band)
        if (mb <= kUpperBounds[band]) return static_cast<int>(band);
    return 5;
}

using Row = std::array<float, 6>;
constexpr Row kAndroid = {110, 110, 150, 200, 350, 500};
constexpr Row kIPhone = {150, 200, 200, 300, 500, 500};
constexpr Row kDesktop = {110, 150, 150, 200, 350, 500};

}  // namespace

// For example, Android with 1500 MB falls in band 2 and gets 150, while an iPhone with the same
// memory gets 200.
std::optional<float> CameraFarScript::farClipFor(engine::PlatformKind platform, int memoryMB) {
    const Row* row = nullptr;
    switch (platform) {
        case engine::PlatformKind::Android:
            row = &kAndroid;
            break;
        case engine::PlatformKind::IPhone:
            row = &kIPhone;
            break;
        case engine::PlatformKind::Desktop:
            row = &kDesktop;
            break;
    }
    // A platform without a case above leaves row null.
    if (!row) return std::nullopt;
    return (*row)[static_cast<size_t>(memoryBand(memoryMB))];
}

void CameraFarScript::onEnable() {
    auto* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    if (auto far = farClipFor(engine::platform::kind(), engine::platform::systemMemoryMB()))
        camera->farClipPlane = *far;
}

PURSUIT_COMPONENT(CameraFarScript) {}

}  // namespace game
