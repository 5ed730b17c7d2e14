/*
 * Makes two kinds of blocking D-Bus call: reading NetworkManager's state, by default on the system
 * bus, and showing a desktop notification on the session bus. Each call opens a private connection
 * with connect(), builds one message, waits for the reply and closes the connection on return, so
 * nothing is kept between calls. timeoutMs limits the wait for the reply, not the time spent
 * connecting. The small owning types release the libdbus handles on every early return.
 */
#include "engine/platform/dbus_client.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace engine::platform::dbus {
namespace {

// Owns the error text libdbus allocates. It must not be copied, since both copies would free the
// same message.
struct Error {
    DBusError e;
    Error() { dbus_error_init(&e); }
    ~Error() { dbus_error_free(&e); }
    bool set() const { return dbus_error_is_set(&e); }
    std::string text() const { return set() ? std::string(e.name) + ": " + (e.message ? e.message : "") : ""; }
};

// A private connection has to be closed before its last reference goes; unref alone is not enough
// in libdbus.
struct CloseConnection {
    void operator()(DBusConnection* c) const {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;

struct UnrefMessage {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// A private connection of our own, registered on the bus; null with `why` set.
Connection connect(const std::string& address, bool system, std::string& why) {
    Error err;
    // An empty address with `system` set picks the standard system bus, where libdbus registers
    // the connection itself. A connection opened by address is raw and has to be registered below
    // before it can call services.
    DBusConnection* c = address.empty() && system ? dbus_bus_get_private(DBUS_BUS_SYSTEM, &err.e)
                                                  : dbus_connection_open_private(address.c_str(), &err.e);
    if (!c) {
        why = err.set() ? err.text() : "cannot connect to " + address;
        return nullptr;
    }
    Connection conn(c);
    // Connections from dbus_bus_get_private end the whole process when the bus goes away unless
    // this is turned off.
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    if (!(address.empty() && system) && !dbus_bus_register(c, &err.e)) {
        why = err.text();
        return nullptr;
    }
    return conn;
}

}  // namespace

// An empty variable counts as unset. Without an explicit address the usual socket is tried: a
// runtime directory of /run/user/1000 gives unix:path=/run/user/1000/bus, but only if a socket
// exists there. An empty result means no session bus was found.
std::string sessionBusAddress() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::string socket = std::string(run) + "/bus";
        struct stat st {};
        if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

// Every failure, from no bus to an unexpected reply, gives nullopt, and the reason in `why` is
// dropped. An empty busAddress means the system bus.
std::optional<uint32_t> networkManagerState(const std::string& busAddress, int timeoutMs) {
    std::string why;
    Connection conn = connect(busAddress, true, why);
    if (!conn) return std::nullopt;
    Message call(dbus_message_new_method_call("org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                              "org.freedesktop.DBus.Properties", "Get"));
    if (!call) return std::nullopt;
    // Asking must not start NetworkManager where it is not running.
    dbus_message_set_auto_start(call.get(), FALSE);
    const char* iface = "org.freedesktop.NetworkManager";
    const char* property = "State";
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    Error err;
    Message reply(dbus_connection_send_with_reply_and_block(conn.get(), call.get(), timeoutMs, &err.e));
    if (!reply) return std::nullopt;
    DBusMessageIter it, variant;
    // Properties.Get wraps the value in a variant, so the type is checked at both levels.
    // get_basic copies by the type in the message, and a wider value would overrun the 32-bit
    // `state`.
    if (!dbus_message_iter_init(reply.get(), &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_VARIANT)
        return std::nullopt;
    dbus_message_iter_recurse(&it, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_UINT32) return std::nullopt;
    dbus_uint32_t state = 0;
    dbus_message_iter_get_basic(&variant, &state);
    return state;
}

NotifyResult notify(const DesktopNotification& n, std::string& detail, const std::string& busAddress, int timeoutMs) {
    const std::string address = busAddress.empty() ? sessionBusAddress() : busAddress;
    if (address.empty()) {
        detail = "no session bus";
        return NotifyResult::NoService;
    }
    Connection conn = connect(address, false, detail);
    if (!conn) return NotifyResult::NoService;
    Message call(dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                              "org.freedesktop.Notifications", "Notify"));
    if (!call) {
        detail = "out of memory";
        return NotifyResult::Failed;
    }
    // Notify(s app_name, u replaces_id, s app_icon, s summary, s body, as actions, a{sv} hints, i expire_timeout)
    DBusMessageIter it, actions, hints;
    dbus_message_iter_init_append(call.get(), &it);
    const char* app = n.appName.c_str();
    const char* icon = n.icon.c_str();
    const char* summary = n.summary.c_str();
    const char* body = n.body.c_str();
    // Zero asks for a new notification instead of replacing an earlier one.
    dbus_uint32_t replaces = 0;
    dbus_int32_t expire = n.expireMs;
    bool ok = dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &body);
    // The empty actions and hints arrays still have to be opened and closed: they give the message
    // the signature susssasa{sv}i that the method expects. Each step runs only if those before it
    // succeeded, so a failed append is not followed by more writes.
    ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&it, &actions);
    ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&it, &hints);
    ok = ok && dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &expire);
    if (!ok) {
        detail = "out of memory";
        return NotifyResult::Failed;
    }
    Error err;
    Message reply(dbus_connection_send_with_reply_and_block(conn.get(), call.get(), timeoutMs, &err.e));
    if (!reply) {
        detail = err.text();
        // These two errors mean that nobody owns the notification name, which is reported like a
        // missing bus. Anything else, such as a timeout, is Failed.
        const bool absent = err.set() && (dbus_error_has_name(&err.e, DBUS_ERROR_SERVICE_UNKNOWN) ||
                                          dbus_error_has_name(&err.e, DBUS_ERROR_NAME_HAS_NO_OWNER));
        return absent ? NotifyResult::NoService : NotifyResult::Failed;
    }
    // A reply without an error is enough; the notification id it carries is not read.
    return NotifyResult::Shown;
}

}  // namespace engine::platform::dbus
