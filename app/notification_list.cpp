/*
 * Reads the stored schedule from the data directory and prints it without starting the game. A
 * missing directory or a failed read goes to stderr with status 1, while an empty schedule is a
 * success.
 */
#include "app/notification_list.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/notifications.h"

namespace app {

int printNotifications(const std::string& dataDir) {
    if (dataDir.empty()) {
        std::fprintf(stderr, "pursuit: no data directory, so no notifications\n");
        return 1;
    }
    const std::string path = dataDir + "/notifications.db";
    std::error_code ec;
    // No file counts as an empty schedule, so readSchedule is not called.
    if (!std::filesystem::exists(path, ec)) {
        std::printf("No notifications are scheduled.\n");
        return 0;
    }
    std::vector<engine::notifications::Notification> list;
    std::string error;
    if (!engine::notifications::readSchedule(path, list, error)) {
        std::fprintf(stderr, "pursuit: %s\n", error.c_str());
        return 1;
    }
    if (list.empty()) std::printf("No notifications are scheduled.\n");
    for (const auto& n : list) std::printf("%s\n", engine::notifications::describe(n).c_str());
    return 0;
}

}  // namespace app
