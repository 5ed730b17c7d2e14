#pragma once
// The scene's input settings: which device drives the player car (0 keyboard,
// 1 gamepad) and which keys, buttons and axes the follow camera reads on each.
// One per scene; the follow camera does nothing with its controls without it.

#include <optional>
#include <string>

#include "engine/core/object.h"

namespace game {

// What the follow camera reads from the driving device in one frame.
struct CameraControls {
    bool switchCamera = false;  // went down this frame
    bool lookLeft = false, lookRight = false, lookBack = false;
    float orbitX = 0, orbitY = 0;
};

class InputSettings : public engine::Component {
public:
    static constexpr int kKeyboard = 0;
    static constexpr int kGamepad = 1;

    int controllerType = kKeyboard;

    // Keyboard: SDL key names, and the axes that orbit the first-person view.
    std::string switchCameraKey = "C";
    std::string lookLeftKey = "Q";
    std::string lookRightKey = "E";
    std::string lookBackKey = "B";
    std::string keyboardOrbitXAxis = "Mouse X";
    std::string keyboardOrbitYAxis = "Mouse Y";

    // Gamepad: named input buttons and axes.
    std::string switchCameraButton = "SwitchCamera";
    std::string lookLeftButton = "LookLeft";
    std::string lookRightButton = "LookRight";
    std::string lookBackButton = "LookBack";
    std::string gamepadOrbitXAxis = "OrbitX";
    std::string gamepadOrbitYAxis = "OrbitY";

    // This frame's controls of the chosen device; none for a device that is
    // neither keyboard nor gamepad.
    std::optional<CameraControls> read() const;

    // The enabled input settings of the loaded scenes, or null.
    static InputSettings* current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
