/*
 * Wraps an SQLite connection and its prepared statements in objects that free them. SqliteDb::open
 * makes the connection and may replace a damaged file; prepare then hands out a Statement, which
 * is bound, stepped and read. Errors are not thrown: they go to lastError_ and the log, and a
 * failed Statement ignores further steps until reset. A Statement points back to its SqliteDb, so
 * it must be destroyed first.
 */
#include "engine/platform/sqlite_db.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

int openAndCheck(const std::string& path, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Reading the schema is what tells a database from any other file.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Waits up to 2000 ms for another connection's lock before giving up with a busy error.
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 2000);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here; closing
        // null does nothing.
        sqlite3_close(db);
        db = nullptr;
    }
    *out = db;
    return rc;
}

}  // namespace

std::unique_ptr<SqliteDb> SqliteDb::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = openAndCheck(path, &db);
    // The low byte is the primary result code: an extended code such as 267 masks to 11,
    // SQLITE_CORRUPT. Other failures, such as a missing directory, leave the file where it is.
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) {
        const std::string aside = path + ".damaged";
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            // These side files belong to the database just moved away and must not be taken for
            // the new one's.
            std::remove((path + "-wal").c_str());
            std::remove((path + "-shm").c_str());
            log::warning(path + ": not a usable database; set aside as " + aside + " and started afresh");
            rc = openAndCheck(path, &db);
        }
    }
    if (rc != SQLITE_OK) {
        error = path + ": " + sqlite3_errstr(rc);
        return nullptr;
    }
    return std::unique_ptr<SqliteDb>(new SqliteDb(db, path));
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

void SqliteDb::fail(const char* what) {
    lastError_ = path_ + ": " + what + ": " + sqlite3_errmsg(db_);
    log::warning(lastError_);
}

bool SqliteDb::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail(sql);
    return false;
}

SqliteDb::Statement SqliteDb::prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) fail(sql);
    return Statement(*this, st);
}

// The source gives up its handle, so the statement is finalized once.
SqliteDb::Statement::Statement(Statement&& o) noexcept : db_(o.db_), st_(o.st_), ok_(o.ok_) { o.st_ = nullptr; }

SqliteDb::Statement::~Statement() { sqlite3_finalize(st_); }

// Parameters count from 1, while result columns count from 0. A failed bind is remembered and
// makes step refuse to run, so calls can be chained without checks.
SqliteDb::Statement& SqliteDb::Statement::bind(int index, int64_t value) {
    if (st_ && sqlite3_bind_int64(st_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need only be valid during this
    // call.
    if (st_ && sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ok_ = false;
    return *this;
}

bool SqliteDb::Statement::step() {
    if (!st_ || !ok_) return false;
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        ok_ = false;
        db_->fail("step");
    }
    return false;
}

int64_t SqliteDb::Statement::integer(int column) const { return st_ ? sqlite3_column_int64(st_, column) : 0; }

std::string SqliteDb::Statement::text(int column) const {
    if (!st_) return {};
    // The text is fetched before its length because the fetch may convert the value and change its
    // size. An SQL NULL becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, column))) : std::string();
}

void SqliteDb::Statement::reset() {
    if (!st_) return;
    sqlite3_reset(st_);
    // sqlite3_reset keeps the old bindings, so they are cleared separately; a parameter not bound
    // again is then NULL.
    sqlite3_clear_bindings(st_);
    ok_ = true;
}

}  // namespace engine::platform
