/*
 * Starts a throwaway dbus-daemon and runs small services on it, each with its own connection and
 * thread. The bus comes first: its address, read from the daemon's output, is handed to the
 * services, and an empty one makes them finish without becoming ready. Service holds the message
 * loop; Notifications and NetworkManager supply only the callback that fills in a reply. That
 * callback runs on the service's thread, so whatever it shares with the test must be locked or
 * left unchanged.
 */
#include "tests/support/dbus_fake.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace dbus_fake {

PrivateBus::PrivateBus() {
    char pattern[] = "/tmp/pursuit-dbus-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return;
    close(fd);
    // Set before anything else can fail, so the destructor removes the file even after an early
    // return. The temporary stream closes at the end of its statement, so the daemon finds the
    // configuration complete.
    config_ = pattern;
    // Anyone on it may own any name and call anything; nothing is started on demand.
    std::ofstream(config_) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                              "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);  // its notices
    std::string configArg = "--config-file=" + config_;
    const char* argv[] = {"dbus-daemon", configArg.c_str(), "--nofork", "--print-address", nullptr};
    if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a daemon that exits early shows up as end of file, and
    // the loop below breaks instead of running to the deadline.
    close(out[1]);
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The address may arrive in pieces, so they are gathered until a newline. Each poll waits at
    // most 200 ms, which keeps the 10 s deadline in force when nothing is printed.
    while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (const size_t nl = line.find('\n'); nl != std::string::npos) address_ = line.substr(0, nl);
}

PrivateBus::~PrivateBus() {
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!config_.empty()) std::remove(config_.c_str());
}

// The thread starts in the initialiser list, so it relies on answer_ and the atomic flags being
// declared before thread_. The wait ends on success, on failure through done_, or after 10 s.
Service::Service(const std::string& address, const std::string& name, Answer answer)
    : answer_(std::move(answer)), thread_([this, address, name] { run(address, name); }) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready_ && !done_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

Service::~Service() {
    stop_ = true;
    thread_.join();
}

void Service::run(std::string address, std::string name) {
    DBusError err;
    dbus_error_init(&err);
    // A private connection belongs to this service alone, which is why it can be closed below;
    // libdbus forbids closing a shared one.
    DBusConnection* c = address.empty() ? nullptr : dbus_connection_open_private(address.c_str(), &err);
    if (c && dbus_bus_register(c, &err) &&
        dbus_bus_request_name(c, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        ready_ = true;
        while (!stop_) {
            // Blocks for at most 20 ms, so a stop request is noticed soon even on an idle bus.
            dbus_connection_read_write(c, 20);
            while (DBusMessage* m = dbus_connection_pop_message(c)) {
                if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    if (!answer_(m, reply)) {
                        // Anything the callback already appended is dropped with this reply.
                        dbus_message_unref(reply);
                        reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
                    }
                    dbus_connection_send(c, reply, nullptr);
                    dbus_connection_flush(c);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(m);
            }
        }
    }
    dbus_error_free(&err);
    if (c) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
    done_ = true;
}

// service_ is declared last, so its thread starts after the mutex and list exist and is joined
// before they are destroyed.
Notifications::Notifications(const std::string& address)
    : service_(address, "org.freedesktop.Notifications", [this](void* call, void* reply) {
          auto* m = static_cast<DBusMessage*>(call);
          if (!dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) return false;
          const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
          dbus_uint32_t replaces = 0;
          DBusError err;
          dbus_error_init(&err);
          const bool ok =
              dbus_message_get_args(m, &err, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces, DBUS_TYPE_STRING,
                                    &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID);
          dbus_error_free(&err);
          if (!ok) return false;
          std::lock_guard lock(mutex_);
          shown_.push_back({app, icon, summary, body});
          // Ids count from 1: the first notification gets 1, the second 2. A call that replaces an
          // earlier one is still recorded as new.
          dbus_uint32_t id = static_cast<dbus_uint32_t>(shown_.size());
          dbus_message_append_args(static_cast<DBusMessage*>(reply), DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          return true;
      }) {}

std::vector<Shown> Notifications::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

NetworkManager::NetworkManager(const std::string& address, uint32_t state)
    : state_(state), service_(address, "org.freedesktop.NetworkManager", [this](void* call, void* reply) {
          auto* m = static_cast<DBusMessage*>(call);
          // The interface and property asked for are not examined; every Get receives the same
          // state.
          if (!dbus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get")) return false;
          DBusMessageIter it, variant;
          dbus_message_iter_init_append(static_cast<DBusMessage*>(reply), &it);
          dbus_uint32_t s = state_;
          dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &variant);
          dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &s);
          dbus_message_iter_close_container(&it, &variant);
          return true;
      }) {}

}  // namespace dbus_fake
