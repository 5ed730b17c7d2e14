#pragma once
// The Options' "Reminders" line: the return reminders on or off ("Reminders"
// "True" or "False"). Two buttons in one place, as the sound and vibration
// switches: the one shown while reminders are on turns them off, and the
// other turns them back on. Off, every scheduled reminder is cancelled at once
// and none is scheduled when the player leaves.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace game {

class ReminderSwitch : public engine::Component {
public:
    engine::ObjectRef RemindersONBtn;   // shown while reminders are on
    engine::ObjectRef RemindersOffBtn;  // shown while they are off
    engine::AssetRef<engine::AudioClip> btn_click;

    void onEnable() override;
    void lateUpdate() override;
    void RemindersONClick();
    void RemindersOffClick();

private:
    void refresh();
    void click();
};

}  // namespace game
