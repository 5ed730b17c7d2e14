#pragma once
// The Controls page of the options: each driving action with its key and pad
// control. Choosing one waits for the new key (or pad button, trigger, stick)
// and binds it; Escape cancels; a key bound to another action swaps with it.
// Reset to defaults, and the steering sensitivity and stick deadzone sliders.
// Everything goes to the player's controls (engine/input/controls.h), which
// keep it in controls.json.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/menu/slider_control.h"

namespace game {

class ControlsPage : public engine::Component {
public:
    engine::ObjectRef options;  // the options panel it came from
    // One row per action, in the order of engine::controls::Action.
    std::vector<engine::Ref<engine::Text>> keyTexts, padTexts;
    engine::ObjectRef prompt;  // shown while a key or pad control is awaited
    engine::ObjectRef keyPrompt, padPrompt;
    engine::Ref<SliderControl> sensitivity, deadzone;
    engine::Ref<engine::Text> sensitivityText, deadzoneText;
    int capturing = -1;  // the action awaited, -1 none
    bool capturingPad = false;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Open();
    void Back();
    void ResetDefaults();
    void SensitivityDown();
    void SensitivityUp();
    void DeadzoneDown();
    void DeadzoneUp();
    // Key_throttle, Pad_throttle ... (registered per action).
    void startCapture(int action, bool pad);

private:
    void endCapture();
    void refresh();
    void setNavigation(bool on);
    int startedFrame_ = -1;
};

}  // namespace game
