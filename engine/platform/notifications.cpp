/*
 * Keeps the list of scheduled reminders in memory and, once open() has succeeded, in an SQLite
 * table too. schedule and cancelAll change both, while pending() reads only the memory.
 * readSchedule, markShown and deliverDue work on a file given by path, each opening it for itself,
 * and leave the in-memory list alone. deliverDue ties them together: it reads the file, shows what
 * is due and marks each reminder once it has been shown.
 */
#include "engine/platform/notifications.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/sqlite_db.h"

namespace engine::notifications {
namespace {

// `seq` records the order of scheduling, which load() returns. `identifier` is not unique, and
// `fire_at` is in seconds since the Unix epoch. IF NOT EXISTS leaves an older table as it is, so
// new columns need their own step.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scheduled("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT, identifier INTEGER NOT NULL, delay_seconds INTEGER NOT NULL,"
    "  fire_at INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, ticker TEXT NOT NULL,"
    "  sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, lights INTEGER NOT NULL, small_icon TEXT NOT NULL,"
    "  small_icon_color TEXT NOT NULL, large_icon TEXT NOT NULL, shown INTEGER NOT NULL DEFAULT 0)";
// Files from before reminders were shown have no "shown" column.
constexpr const char* kHasShown = "SELECT count(*) FROM pragma_table_info('scheduled') WHERE name = 'shown'";
// The default gives rows already in the file a value, so old reminders count as not yet shown;
// SQLite refuses a NOT NULL column added without one.
constexpr const char* kAddShown = "ALTER TABLE scheduled ADD COLUMN shown INTEGER NOT NULL DEFAULT 0";
// load() reads these columns by position, 0 to 12, so a change in their order must be made there
// as well.
constexpr const char* kSelect =
    "SELECT identifier, delay_seconds, fire_at, title, message, ticker, sound, vibrate, lights, small_icon,"
    " small_icon_color, large_icon, shown FROM scheduled ORDER BY seq";
// Marks each row that has this identifier, as several may share one.
constexpr const char* kMarkShown = "UPDATE scheduled SET shown = 1 WHERE identifier = ?1";
constexpr const char* kInsert =
    "INSERT INTO scheduled(identifier, delay_seconds, fire_at, title, message, ticker, sound, vibrate, lights,"
    " small_icon, small_icon_color, large_icon) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

// Without a `db`, the schedule lives only in `pending`. The two counters count calls, not
// reminders.
struct State {
    std::unique_ptr<platform::SqliteDb> db;
    std::vector<Notification> pending;
    int cancels = 0, schedules = 0;
};

State& state() {
    static State s;
    return s;
}

std::string colorText(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", c.r, c.g, c.b, c.a);
    return buf;
}

// All four numbers are needed: "1 0 0" yields three and gives white, like any other text that
// cannot be read.
Color parseColor(const std::string& text) {
    Color c;
    if (std::sscanf(text.c_str(), "%f %f %f %f", &c.r, &c.g, &c.b, &c.a) != 4) return Color::white();
    return c;
}

// Appends to `out`, which may hold some rows even when the result is false. The loop ends on an
// error as well as after the last row, and ok() tells the two apart.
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
        n.shown = st.integer(12) != 0;
        out.push_back(std::move(n));
    }
    return st.ok();
}

// The table as this version keeps it, from a new or an older file.
bool prepareSchema(platform::SqliteDb& db) {
    if (!db.exec(kSchema)) return false;
    auto st = db.prepare(kHasShown);
    // A count gives one row even for an empty result, so no row here means the query failed.
    if (!st.step()) return false;
    return st.integer(0) > 0 || db.exec(kAddShown);
}

// Wall-clock time, because the due times are stored and compared again in later runs.
int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool open(const std::string& path) {
    State& s = state();
    std::string error;
    auto db = platform::SqliteDb::open(path, error);
    std::vector<Notification> loaded;
    if (!db || !prepareSchema(*db) || !load(*db, loaded)) {
        log::warning("notifications: " + (db ? db->lastError() : error) + "; the schedule is kept in memory");
        return false;
    }
    // The state changes only after every step has succeeded; a failed open leaves the earlier
    // database and list in place. On success the file's rows replace whatever was in memory.
    s.db = std::move(db);
    s.pending = std::move(loaded);
    return true;
}

// The rows stay in the file for the next open(), and the counters keep their values.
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
    // Any `fireAt` from the caller is overwritten: a delay of 86400 at 1700000000 gives
    // 1700086400.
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
    // Comes after the insert, since the move empties the strings that were bound there.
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

// Not purely a read: prepareSchema may create the table or add the "shown" column to the file.
bool readSchedule(const std::string& path, std::vector<Notification>& out, std::string& error) {
    auto db = platform::SqliteDb::open(path, error);
    if (!db) return false;
    if (!prepareSchema(*db) || !load(*db, out)) {
        error = db->lastError();
        return false;
    }
    return true;
}

// An identifier found in no row is not an error, as an UPDATE that matches nothing still succeeds
// in SQLite.
bool markShown(const std::string& path, int identifier, std::string& error) {
    auto db = platform::SqliteDb::open(path, error);
    if (!db) return false;
    if (!prepareSchema(*db)) {
        error = db->lastError();
        return false;
    }
    auto st = db->prepare(kMarkShown);
    st.bind(1, identifier).step();
    if (!st.ok()) {
        error = db->lastError();
        return false;
    }
    return true;
}

Delivery deliverDue(const std::string& path, int64_t now, const Show& show) {
    Delivery d;
    std::vector<Notification> all;
    if (!readSchedule(path, all, d.error)) return d;
    std::vector<Notification> due;
    for (Notification& n : all)
        if (!n.shown && n.fireAt <= now) due.push_back(std::move(n));
    // Oldest first; the stable sort keeps reminders due in the same second in the order they were
    // scheduled.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
    for (Notification& n : due) {
        std::string detail;
        const ShowResult r = show(n, detail);
        // Without a service the rest would fare no better, so the loop stops. Nothing more is
        // marked, and those reminders stay due for a later call.
        if (r == ShowResult::NoService) {
            d.noService = true;
            d.noServiceDetail = detail;
            break;
        }
        // A refused reminder does not hold up the others. It is left unmarked, so the next call
        // tries it again.
        if (r == ShowResult::Failed) {
            d.refused.emplace_back(std::move(n), detail);
            continue;
        }
        // Each is marked straight after it is shown, so that a later stop does not bring the
        // earlier ones back.
        if (!markShown(path, n.identifier, d.error)) break;
        d.shown.push_back(std::move(n));
    }
    return d;
}

std::string describe(const Notification& n) {
    std::time_t at = static_cast<std::time_t>(n.fireAt);
    std::tm local{};
    localtime_r(&at, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    // Whole days are written as days: 86400 gives "1 day" and 172800 "2 days", while 90000 stays
    // "90000 s".
    const int64_t days = n.delaySeconds / 86400;
    return std::string(when) + "  id " + std::to_string(n.identifier) + "  after " +
           (n.delaySeconds % 86400 == 0 ? std::to_string(days) + (days == 1 ? " day" : " days")
                                        : std::to_string(n.delaySeconds) + " s") +
           "  \"" + n.title + "\"  \"" + n.message + "\"" + (n.shown ? "  shown" : "");
}

}  // namespace engine::notifications
