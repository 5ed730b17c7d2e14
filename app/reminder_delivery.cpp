/*
 * Delivers the due reminders of a data directory to the desktop and turns the outcome into printed
 * lines and an exit status. deliverReminders passes showOnDesktop to the notification layer as a
 * callback, so that layer works through the schedule without knowing about D-Bus. What comes back
 * is reported as shown, refused, no service or error.
 */
#include "app/reminder_delivery.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/platform/dbus_client.h"
#include "engine/platform/notifications.h"

namespace app {
namespace {

engine::notifications::ShowResult showOnDesktop(const engine::notifications::Notification& n, std::string& detail) {
    namespace dbus = engine::platform::dbus;
    dbus::DesktopNotification d;
    d.appName = "Pursuit";
    d.icon = "org.pursuitgame.Pursuit";  // the icon of the desktop entry
    d.summary = n.title;
    d.body = n.message;
    // A result other than Shown or NoService leaves the switch and counts as Failed.
    switch (dbus::notify(d, detail)) {
        case dbus::NotifyResult::Shown:
            return engine::notifications::ShowResult::Shown;
        case dbus::NotifyResult::NoService:
            return engine::notifications::ShowResult::NoService;
        case dbus::NotifyResult::Failed:
            break;
    }
    return engine::notifications::ShowResult::Failed;
}

}  // namespace

int deliverReminders(const std::string& dataDir) {
    if (dataDir.empty()) {
        std::fprintf(stderr, "pursuit: no data directory, so no reminders\n");
        return 1;
    }
    const std::string path = dataDir + "/notifications.db";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::printf("No reminders are due.\n");
        return 0;
    }
    // Wall-clock seconds, because a steady clock's origin means nothing to a schedule kept from an
    // earlier run.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const engine::notifications::Delivery d = engine::notifications::deliverDue(path, now, showOnDesktop);
    for (const auto& n : d.shown) std::printf("Shown: \"%s\"  \"%s\"\n", n.title.c_str(), n.message.c_str());
    for (const auto& [n, why] : d.refused)
        std::fprintf(stderr, "pursuit: the notification service did not take \"%s\": %s\n", n.title.c_str(),
                     why.c_str());
    if (d.noService)
        std::printf("pursuit: no notification service (%s); the reminders wait for the next run\n",
                    d.noServiceDetail.c_str());
    else if (d.shown.empty() && d.refused.empty() && d.error.empty())
        std::printf("No reminders are due.\n");
    if (!d.error.empty()) std::fprintf(stderr, "pursuit: %s\n", d.error.c_str());
    // A missing service alone still gives 0, while one refusal gives 1 even if other reminders
    // were shown.
    return d.error.empty() && d.refused.empty() ? 0 : 1;
}

}  // namespace app
