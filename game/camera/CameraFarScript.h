#pragma once
// Sets the far clipping distance of the camera on its object from the platform
// and the device memory, so that small devices draw less of the world.

#include <optional>

#include "engine/core/object.h"
#include "engine/platform/platform.h"

namespace game {

class CameraFarScript : public engine::Component {
public:
    // The far clipping distance for a device; none for a platform the table
    // does not know (the camera keeps its own).
    static std::optional<float> farClipFor(engine::PlatformKind platform, int memoryMB);

    void onEnable() override;
};

}  // namespace game
