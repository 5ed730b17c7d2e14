/*
 * Keeps undelivered events as rows of one SQLite table. open creates the table if needed, add
 * appends a group of events and trims the oldest rows, and oldest and remove work as a pair: the
 * rows read by the first are handed back to the second once they are dealt with. Growing ids give
 * the order on which trimming, reading and removing all rely.
 */
#include "engine/platform/analytics_outbox.h"

#include <nlohmann/json.hpp>

#include "engine/platform/sqlite_db.h"

namespace engine::analytics {

std::string channelName(Channel c) { return c == Channel::Service ? "service" : "engine"; }

std::string paramsJson(const Params& params) {
    // Starting from an object makes empty parameters "{}" rather than null. A repeated name keeps
    // its last value: level 3 and then level 5 gives level 5.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : params) j[key] = value;
    // Names the game did not write could hold any bytes; never let them stop an event.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::unique_ptr<Outbox> Outbox::open(const std::string& path, std::string& error) {
    auto db = platform::SqliteDb::open(path, error);
    if (!db) return nullptr;
    if (!db->exec("CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL,"
                  " name TEXT NOT NULL, params TEXT NOT NULL, time_ms INTEGER NOT NULL)")) {
        error = db->lastError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Outbox>(new Outbox(std::move(db)));
}

Outbox::Outbox(std::unique_ptr<platform::SqliteDb> db) : db_(std::move(db)) {}
// Defined here because the header only declares SqliteDb, and unique_ptr needs the full type to
// delete it.
Outbox::~Outbox() = default;

bool Outbox::add(const std::vector<std::pair<Event, int64_t>>& events) {
    if (events.empty()) return true;
    if (!db_->exec("BEGIN")) return false;
    auto insert = db_->prepare("INSERT INTO outbox(channel, name, params, time_ms) VALUES(?1, ?2, ?3, ?4)");
    bool ok = insert.ok();
    for (const auto& [event, timeMs] : events) {
        if (!ok) break;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        insert.reset();
        insert.bind(1, channelName(event.channel))
            .bind(2, event.name)
            .bind(3, paramsJson(event.params))
            .bind(4, timeMs);
        insert.step();
        ok = insert.ok();
    }
    if (ok) {
        // Trims by id, not by counting rows: with a highest id of 20500, ids up to 500 go. It
        // shares the transaction with the inserts, so a failure undoes both.
        auto trim = db_->prepare("DELETE FROM outbox WHERE id <= (SELECT max(id) FROM outbox) - ?1");
        trim.bind(1, kMaxEvents).step();
        ok = trim.ok();
    }
    if (!ok) {
        db_->exec("ROLLBACK");
        return false;
    }
    return db_->exec("COMMIT");
}

std::vector<StoredEvent> Outbox::oldest(int limit) {
    std::vector<StoredEvent> out;
    auto st = db_->prepare("SELECT id, channel, name, params, time_ms FROM outbox ORDER BY id LIMIT ?1");
    st.bind(1, limit);
    while (st.step()) out.push_back({st.integer(0), st.text(1), st.text(2), st.text(3), st.integer(4)});
    return out;
}

// Expects an unbroken run as oldest returns it, since everything between the first and last id is
// deleted. Rows added meanwhile have higher ids and stay.
bool Outbox::remove(const std::vector<StoredEvent>& events) {
    if (events.empty()) return true;
    // Delivered batches are the oldest rows, in order: one range covers them.
    auto st = db_->prepare("DELETE FROM outbox WHERE id BETWEEN ?1 AND ?2");
    st.bind(1, events.front().id).bind(2, events.back().id).step();
    return st.ok();
}

int64_t Outbox::count() {
    auto st = db_->prepare("SELECT count(*) FROM outbox");
    return st.step() ? st.integer(0) : 0;
}

}  // namespace engine::analytics
