#pragma once
// `pursuit --deliver-reminders`: the return reminders that are due, shown
// through the desktop's notification service (org.freedesktop.Notifications
// on the session bus) and marked shown. The package's daily systemd user
// timer runs it.

#include <string>

namespace app {

// Returns the exit status: 0, also when nothing is due or no notification
// service is there (one line says so, and the reminders wait for the next
// run); 1 when the schedule cannot be read or written, or the service refused
// a reminder.
int deliverReminders(const std::string& dataDir);

}  // namespace app
