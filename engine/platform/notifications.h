#pragma once
// The local notification service: what the game has asked to be shown later,
// kept in SQLite (notifications.db in the data directory) so that the schedule
// outlives the run, as a phone's would. `pursuit --notifications` lists it.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::notifications {

struct Notification {
    int identifier = 0;
    int64_t delaySeconds = 0;
    std::string title, message, ticker;
    bool sound = true, vibrate = true, lights = true;
    std::string smallIcon;  // a name of the service's icons ("bell")
    Color smallIconColor;
    std::string largeIcon;  // an application resource ("app_icon")
    int64_t fireAt = 0;     // Unix seconds; set when scheduled
    bool shown = false;     // the desktop has shown it (pursuit --deliver-reminders)
    bool operator==(const Notification&) const = default;
};

// Keeps the schedule in the file at `path` from now on (false when it cannot
// be opened: the schedule then lives in memory for this run).
bool open(const std::string& path);
// Back to an in-memory schedule (tests, the end of the run).
void close();

void cancelAll();
void schedule(Notification notification);
// In the order they were scheduled.
const std::vector<Notification>& pending();

// How often each operation has run (tests).
int cancelCount();
int scheduleCount();
void resetForTests();

// Reads the schedule of a file without taking it over; false when it cannot be read.
bool readSchedule(const std::string& path, std::vector<Notification>& out, std::string& error);
// Marks the notification of that identifier in a file as shown.
bool markShown(const std::string& path, int identifier, std::string& error);
// Showing the notifications that are due (the desktop's `pursuit
// --deliver-reminders`): every one in the file at `path` that is due at `now`
// (Unix seconds) and not shown yet, oldest first, goes to `show` and is marked
// shown when it was. A service that is not there ends the delivery (they wait
// for the next one); one that refuses a notification leaves it for the next.
enum class ShowResult { Shown, NoService, Failed };
using Show = std::function<ShowResult(const Notification&, std::string& detail)>;
struct Delivery {
    std::vector<Notification> shown;
    std::vector<std::pair<Notification, std::string>> refused;  // and why
    bool noService = false;
    std::string noServiceDetail;
    std::string error;  // the file could not be read or written
};
Delivery deliverDue(const std::string& path, int64_t now, const Show& show);

// One line per notification, for people.
std::string describe(const Notification& n);

}  // namespace engine::notifications
