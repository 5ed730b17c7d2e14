/*
 * Starts other programs directly from an argument list and uses them to hand an address to the
 * desktop. openWithDesktop takes the web form on the caller's thread, then a detached thread asks
 * xdg-mime through runForOutput whether the scheme has an application, chooses the address and
 * starts xdg-open through spawnDetached. Both spawning functions wait for their child: one on a
 * background thread, the other before it returns. They share no state, and a program that cannot
 * be started is logged and reported through the return value.
 */
#include "engine/platform/desktop_open.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

extern char** environ;

namespace engine::platform {

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings of `argv`, which outlives the spawn call. The cast only
    // suits the C signature; posix_spawnp does not write to them.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child reads nothing from the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, hence strerror(rc)
    // below.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log::warning("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reap it whenever it ends, so that no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<std::string> runForOutput(const std::vector<std::string>& argv, int timeoutMs) {
    if (argv.empty()) return std::nullopt;
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of programs started meanwhile by other threads. The dup2
    // below gives this child a stdout copy without that flag.
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read() would never report the end of the output and
    // each run would last until the deadline.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        log::warning("cannot start " + argv[0] + ": " + std::strerror(rc));
        return std::nullopt;
    }
    std::string text;
    bool timedOut = false;
    // One deadline covers the whole run, not each read: with 5000 ms, output arriving after 4200
    // ms leaves 800 for the rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        // A spent deadline skips poll, because a negative timeout would make it wait without
        // limit.
        const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the output: the last write end was closed, normally by the child's
        // exit.
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // The kill must come before waitpid, which would otherwise wait for the slow program to finish
    // by itself.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        log::warning(argv[0] + " took longer than " + std::to_string(timeoutMs) + " ms and was stopped");
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// Characters before the first colon must be letters, digits, '+', '-' or '.', so "a/b:c" has no
// scheme.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return url.substr(0, colon);
}

bool desktopHandlesScheme(const std::string& scheme) {
    if (scheme.empty()) return false;
    const auto answer = runForOutput({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme});
    if (!answer) return false;
    return answer->find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string addressForDesktop(const std::string& url, const std::string& webForm,
                              const std::function<bool(const std::string& scheme)>& handlesScheme) {
    // Web addresses return before `handlesScheme` is called, so no query program runs for them. An
    // empty `webForm` skips it as well, since there is nothing else to choose.
    const std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https") return url;
    if (webForm.empty() || (handlesScheme && handlesScheme(scheme))) return url;
    return webForm;
}

bool openWithDesktop(const std::string& url) {
    // The thread gets copies of both strings, as it may outlive the caller's `url`. The true below
    // means the work was handed over, not that a page opened.
    const std::string webForm = webFormOf(url);
    // The handler query runs a program: keep it off the game's frame.
    std::thread([url, webForm] {
        const std::string chosen = addressForDesktop(url, webForm, desktopHandlesScheme);
        if (chosen != url)
            log::info("no application opens " + schemeOf(url) + ": addresses; opening its web page " + chosen);
        spawnDetached({"xdg-open", chosen});
    }).detach();
    return true;
}

}  // namespace engine::platform
