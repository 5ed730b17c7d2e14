/*
 * Shows one of two buttons according to remindersOn(), and lets each button store the opposite
 * state. refresh() runs on enable, after a click and in every late update, so a setting changed
 * elsewhere shows here too.
 */
#include "game/menu/reminder_switch.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/platform/notifications.h"
#include "engine/prefs/prefs.h"
#include "game/menu/object_switch.h"
#include "game/state/keys.h"
#include "game/state/settings.h"

namespace game {

void ReminderSwitch::onEnable() { refresh(); }
void ReminderSwitch::lateUpdate() { refresh(); }

void ReminderSwitch::refresh() {
    const bool on = remindersOn();
    setActive(RemindersONBtn, on);
    setActive(RemindersOffBtn, !on);
}

void ReminderSwitch::RemindersONClick() {
    engine::Prefs::setString(keys::Reminders, "False");
    engine::Prefs::save();
    // The stored "False" only stops later scheduling; reminders already waiting have to be
    // cancelled here.
    engine::notifications::cancelAll();
    refresh();
    click();
}

void ReminderSwitch::RemindersOffClick() {
    // Nothing is scheduled at this point: LocalNotficationAndroidNew reads the setting when the
    // game is next paused or left by the yes button.
    engine::Prefs::setString(keys::Reminders, "True");
    engine::Prefs::save();
    refresh();
    click();
}

void ReminderSwitch::click() {
    if (!soundOn() || !btn_click) return;
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(btn_click, 1.0f);
}

PURSUIT_COMPONENT(ReminderSwitch) {
    t.field("RemindersONBtn", &ReminderSwitch::RemindersONBtn);
    t.field("RemindersOffBtn", &ReminderSwitch::RemindersOffBtn);
    t.field("btn_click", &ReminderSwitch::btn_click);
    t.method("RemindersONClick", &ReminderSwitch::RemindersONClick);
    t.method("RemindersOffClick", &ReminderSwitch::RemindersOffClick);
}

}  // namespace game
