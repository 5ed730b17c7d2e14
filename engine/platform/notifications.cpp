/*
 * Keeps the list of scheduled notifications in memory and, once open has succeeded, mirrors each
 * change to an SQLite table. Both live in one static State: pending answers from the vector alone,
 * while schedule and cancelAll change the vector and, if there is a database, the table. open
 * replaces the vector with the rows of the file, so it belongs before the first schedule call of a
 * run. readSchedule uses the same loader but leaves State alone.
 */
#include "engine/platform/notifications.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/sqlite_db.h"

namespace engine::notifications {
namespace {

// seq grows with each insert and kSelect sorts by it, so a reloaded list has the order of the
// schedule calls. identifier is not unique: scheduling the same one twice gives two rows.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scheduled("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT, identifier INTEGER NOT NULL, delay_seconds INTEGER NOT NULL,"
    "  fire_at INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, ticker TEXT NOT NULL,"
    "  sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, lights INTEGER NOT NULL, small_icon TEXT NOT NULL,"
    "  small_icon_color TEXT NOT NULL, large_icon TEXT NOT NULL)";
// load reads these columns by position, counting from 0, so a change to this list must be matched
// there.
constexpr const char* kSelect =
    "SELECT identifier, delay_seconds, fire_at, title, message, ticker, sound, vibrate, lights, small_icon,"
    " small_icon_color, large_icon FROM scheduled ORDER BY seq";
constexpr const char* kInsert =
    "INSERT INTO scheduled(identifier, delay_seconds, fire_at, title, message, ticker, sound, vibrate, lights,"
    " small_icon, small_icon_color, large_icon) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

struct State {
    std::unique_ptr<platform::SqliteDb> db;
    std::vector<Notification> pending;
    int cancels = 0, schedules = 0;
};

State& state() {
    static State s;
    return s;
}

// Four numbers with spaces between, for example "1 0.5 0 1". The longest %g output here is 12
// characters, so four of them, three spaces and the final zero need 52 of the 64 bytes.
std::string colorText(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", c.r, c.g, c.b, c.a);
    return buf;
}

// Reverses colorText; text that does not yield four numbers gives white rather than a half-filled
// colour.
Color parseColor(const std::string& text) {
    Color c;
    if (std::sscanf(text.c_str(), "%f %f %f %f", &c.r, &c.g, &c.b, &c.a) != 4) return Color::white();
    return c;
}

// step returns false both after the last row and on an error, so the result comes from ok(), not
// from the loop ending.
bool load(platform::SqliteDb& db, std::vector<Notification>& out) {
    auto st = db.prepare(kSelect);
    while (st.step()) {
        Notification n;
        n.identifier = static_cast<int>(st.integer(0));
        n.delaySeconds = st.integer(1);
        n.fireAt = st.integer(2);
        n.title = st.text(3);
        n.message = st.text(4);
        n.ticker = st.text(5);
        n.sound = st.integer(6) != 0;
        n.vibrate = st.integer(7) != 0;
        n.lights = st.integer(8) != 0;
        n.smallIcon = st.text(9);
        n.smallIconColor = parseColor(st.text(10));
        n.largeIcon = st.text(11);
        out.push_back(std::move(n));
    }
    return st.ok();
}

int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool open(const std::string& path) {
    State& s = state();
    std::string error;
    auto db = platform::SqliteDb::open(path, error);
    // Rows are read into a local list first, so a failure part way through leaves the current
    // schedule and database as they were.
    std::vector<Notification> loaded;
    if (!db || !db->exec(kSchema) || !load(*db, loaded)) {
        log::warning("notifications: " + (db ? db->lastError() : error) + "; the schedule is kept in memory");
        return false;
    }
    s.db = std::move(db);
    s.pending = std::move(loaded);
    return true;
}

// Dropping the database object closes the connection but deletes no rows, so the file still holds
// the schedule for the next open. The two counters keep their values.
void close() {
    state().db.reset();
    state().pending.clear();
}

void cancelAll() {
    State& s = state();
    ++s.cancels;
    s.pending.clear();
    if (s.db) s.db->exec("DELETE FROM scheduled");
}

void schedule(Notification n) {
    State& s = state();
    ++s.schedules;
    // The due time is fixed here from the system clock, before the row is written, so the table
    // and the vector hold the same value. A fireAt set by the caller is overwritten.
    n.fireAt = nowSeconds() + n.delaySeconds;
    if (s.db) {
        s.db->prepare(kInsert)
            .bind(1, n.identifier)
            .bind(2, n.delaySeconds)
            .bind(3, n.fireAt)
            .bind(4, n.title)
            .bind(5, n.message)
            .bind(6, n.ticker)
            .bind(7, n.sound ? 1 : 0)
            .bind(8, n.vibrate ? 1 : 0)
            .bind(9, n.lights ? 1 : 0)
            .bind(10, n.smallIcon)
            .bind(11, colorText(n.smallIconColor))
            .bind(12, n.largeIcon)
            .step();
    }
    // The move comes last because the binds above still read the fields of n.
    s.pending.push_back(std::move(n));
}

const std::vector<Notification>& pending() { return state().pending; }
int cancelCount() { return state().cancels; }
int scheduleCount() { return state().schedules; }

void resetForTests() {
    close();
    state().cancels = 0;
    state().schedules = 0;
}

bool readSchedule(const std::string& path, std::vector<Notification>& out, std::string& error) {
    auto db = platform::SqliteDb::open(path, error);
    if (!db) return false;
    if (!db->exec(kSchema) || !load(*db, out)) {
        error = db->lastError();
        return false;
    }
    return true;
}

std::string describe(const Notification& n) {
    std::time_t at = static_cast<std::time_t>(n.fireAt);
    std::tm local{};
    localtime_r(&at, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    // Whole days are shown as days and anything else as seconds: 86400 gives "1 day", 172800 gives
    // "2 days" and 90000 gives "90000 s".
    const int64_t days = n.delaySeconds / 86400;
    return std::string(when) + "  id " + std::to_string(n.identifier) + "  after " +
           (n.delaySeconds % 86400 == 0 ? std::to_string(days) + (days == 1 ? " day" : " days")
                                        : std::to_string(n.delaySeconds) + " s") +
           "  \"" + n.title + "\"  \"" + n.message + "\"";
}

}  // namespace engine::notifications
