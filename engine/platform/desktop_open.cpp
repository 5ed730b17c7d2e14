/*
 * Starts another program without waiting for it: spawnDetached builds the argument array, spawns
 * the child and leaves a detached thread to collect its exit, and openWithDesktop uses it for
 * addresses.
 */
#include "engine/platform/desktop_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine::platform {

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the strings in argv, which outlive the spawn call. The cast only
    // satisfies the C signature.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child reads nothing from the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        log::warning("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reap it whenever it ends, so that no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool openWithDesktop(const std::string& url) { return spawnDetached({"xdg-open", url}); }

}  // namespace engine::platform
