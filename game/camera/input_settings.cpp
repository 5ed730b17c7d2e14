/*
 * Keeps a list of the enabled settings components and reads the follow camera's controls through
 * the first of them. onEnable and onDisable maintain the list, current picks from it, and read
 * maps the chosen device's keys or buttons and axes onto one CameraControls.
 */
#include "game/camera/input_settings.h"

#include <algorithm>
#include <vector>

#include "engine/core/registry.h"
#include "engine/input/input.h"

namespace game {
namespace {

// The list is a function-local static, so it is built on first use and exists before any component
// adds itself.
std::vector<engine::Ref<InputSettings>>& enabledSettings() {
    static std::vector<engine::Ref<InputSettings>> list;
    return list;
}

}  // namespace

std::optional<CameraControls> InputSettings::read() const {
    using engine::Input;
    CameraControls c;
    if (controllerType == kKeyboard) {
        // The switch reacts only to the press, so holding the key does not run through the views;
        // the looks below last as long as their keys are held.
        c.switchCamera = Input::getKeyDown(switchCameraKey);
        c.lookLeft = Input::getKey(lookLeftKey);
        c.lookRight = Input::getKey(lookRightKey);
        c.lookBack = Input::getKey(lookBackKey);
        c.orbitX = Input::getAxis(keyboardOrbitXAxis);
        c.orbitY = Input::getAxis(keyboardOrbitYAxis);
        return c;
    }
    if (controllerType == kGamepad) {
        c.switchCamera = Input::getButtonDown(switchCameraButton);
        c.lookLeft = Input::getButton(lookLeftButton);
        c.lookRight = Input::getButton(lookRightButton);
        c.lookBack = Input::getButton(lookBackButton);
        c.orbitX = Input::getAxis(gamepadOrbitXAxis);
        c.orbitY = Input::getAxis(gamepadOrbitYAxis);
        return c;
    }
    // An empty result differs from controls at rest: the caller skips its update instead of
    // clearing its flags.
    return std::nullopt;
}

InputSettings* InputSettings::current() {
    auto& list = enabledSettings();
    // Dead references are dropped first so that front is a live component. The earliest one
    // enabled wins, and the next takes over when it is disabled.
    std::erase_if(list, [](const engine::Ref<InputSettings>& r) { return !r; });
    return list.empty() ? nullptr : list.front().get();
}

void InputSettings::onEnable() { enabledSettings().push_back(this); }

void InputSettings::onDisable() {
    std::erase_if(enabledSettings(), [this](const engine::Ref<InputSettings>& r) { return !r || r.get() == this; });
}

PURSUIT_COMPONENT(InputSettings) {
    t.field("controllerType", &InputSettings::controllerType);
    t.field("switchCameraKey", &InputSettings::switchCameraKey);
    t.field("lookLeftKey", &InputSettings::lookLeftKey);
    t.field("lookRightKey", &InputSettings::lookRightKey);
    t.field("lookBackKey", &InputSettings::lookBackKey);
    t.field("keyboardOrbitXAxis", &InputSettings::keyboardOrbitXAxis);
    t.field("keyboardOrbitYAxis", &InputSettings::keyboardOrbitYAxis);
    t.field("switchCameraButton", &InputSettings::switchCameraButton);
    t.field("lookLeftButton", &InputSettings::lookLeftButton);
    t.field("lookRightButton", &InputSettings::lookRightButton);
    t.field("lookBackButton", &InputSettings::lookBackButton);
    t.field("gamepadOrbitXAxis", &InputSettings::gamepadOrbitXAxis);
    t.field("gamepadOrbitYAxis", &InputSettings::gamepadOrbitYAxis);
}

}  // namespace game
