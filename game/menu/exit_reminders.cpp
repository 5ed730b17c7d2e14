/*
 * Passes a press on to the reminder component, and does nothing when the search by type finds
 * none.
 */
#include "game/menu/exit_reminders.h"

#include "engine/core/registry.h"
#include "game/services/LocalNotficationAndroidNew.h"

namespace game {

void ExitReminders::QuitYes() {
    if (auto* reminders = engine::findObjectOfType<LocalNotficationAndroidNew>(true)) reminders->QuitYes();
}

PURSUIT_COMPONENT(ExitReminders) { t.method("QuitYes", &ExitReminders::QuitYes); }

}  // namespace game
