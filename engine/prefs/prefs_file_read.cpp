/*
 * Turns an SQLite file into key and value rows for a sink, plus a verdict on the file. A pass over
 * one connection checks integrity, then the format version, then that the table is there, and only
 * then hands over rows. When the caller's connection cannot read, the same pass runs on an
 * exclusive connection and, failing that, on a private copy. Rows go out as they are read, so a
 * pass that fails half-way may have delivered some already and the next repeats them: the sink
 * must accept repeats. A result can be damaged with rc still SQLITE_OK, so callers test both.
 */
#include "engine/prefs/prefs_file_read.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <unordered_set>

namespace engine::prefs_file {
namespace {

namespace fs = std::filesystem;

// Another process's lock at start-up is waited for this long before the file
// counts as unavailable.
constexpr int kOpenBusyMilliseconds = 5000;

// Runs `sql` and returns the first column of its first row ("" when none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the finalize below frees
            // it. Further rows are ignored: of a long integrity report only the first is kept.
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

// The text is fetched before its length, because fetching may convert the value and change its
// size. The view ends with the next step or finalize, so whoever keeps the bytes must copy them.
std::string_view columnBytes(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

// What a value the store cannot hold is, for the warning.
std::string whatItHolds(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_column_int64(st, column)) + ", outside the 32-bit range";
        case SQLITE_FLOAT:
            return "the real number " + std::string(columnBytes(st, column));
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(st, column)) + " bytes";
        case SQLITE_NULL:
            return "no value (NULL)";
        default:
            return "text";
    }
}

std::string keyName(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return "a key that is not text (" + whatItHolds(st, 0) + ")";
    return "\"" + std::string(columnBytes(st, 0)) + "\"";
}

// Must run before any other call on the connection, whose message describes only its latest
// failure.
ReadResult& fail(ReadResult& r, sqlite3* db, int rc) {
    r.rc = rc;
    r.damaged = isDamage(rc);
    r.problem = describe(db, rc);
    return r;
}

// Hands every row of `prefs` the store can hold to the sink; the others become
// warnings. Then the rows an earlier version could not move into the current
// table, unless the key has been written since.
bool readRows(sqlite3* db, const PrefsDatabase::RowSink& sink, ReadResult& r) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    std::unordered_set<std::string> seen;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const int type = sqlite3_column_type(select, 1);
        const sqlite3_int64 v = sqlite3_column_int64(select, 1);
        // Keys whose value is rejected below count as seen too, so an old row in prefs_unreadable
        // does not report them a second time.
        if (sqlite3_column_type(select, 0) == SQLITE_TEXT) seen.emplace(columnBytes(select, 0));
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            r.unreadable.push_back(keyName(select) + " cannot be a key");
        } else if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max()) {
            sink(columnBytes(select, 0), PrefsValue(std::in_place_type<int>, static_cast<int>(v)));
        } else if (type == SQLITE_TEXT) {
            sink(columnBytes(select, 0), PrefsValue(std::in_place_type<std::string>, columnBytes(select, 1)));
        } else {
            // The integer 3000000000 ends up here, being above 2147483647: it is reported, not cut
            // down to 32 bits.
            r.unreadable.push_back(keyName(select) + " holds " + whatItHolds(select, 1) + "; its default is used");
        }
    }
    sqlite3_finalize(select);
    // A failed prepare skips the loop and arrives here with its own code; only SQLITE_DONE proves
    // that the last row was reached.
    if (rc != SQLITE_DONE) {
        fail(r, db, rc);
        return false;
    }

    select = nullptr;
    // Only a migrated file has this table, so a failed prepare counts as nothing to report, not as
    // an error.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs_unreadable", -1, &select, nullptr) == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
            if (sqlite3_column_type(select, 0) != SQLITE_TEXT || !seen.contains(std::string(columnBytes(select, 0))))
                r.unreadable.push_back(keyName(select) + " holds " + whatItHolds(select, 1) + "; its default is used");
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) {
            fail(r, db, rc);
            return false;
        }
    }
    return true;
}

ReadResult readCopy(const std::string& path, const PrefsDatabase::RowSink& sink) {
    ReadResult r;
    std::string pattern = (fs::temp_directory_path() / "pursuit-prefs-read-XXXXXX").string();
    // mkdtemp fills in the X's in place, so from here on the pattern is the real directory name.
    if (!mkdtemp(pattern.data())) {
        r.rc = SQLITE_CANTOPEN;
        r.problem = "no room for a private copy";
        return r;
    }
    const fs::path dir = pattern;
    std::error_code ec;
    fs::copy_file(path, dir / "prefs.db", ec);
    // The log can hold commits not yet folded into the main file; without it the copy would lack
    // them. SQLite finds it only if it is named after the copied database.
    if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", dir / "prefs.db-wal", ec);
    if (ec) {
        r.rc = SQLITE_CANTOPEN;
        r.problem = "cannot copy it: " + ec.message();
    } else {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2((dir / "prefs.db").c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        r = rc == SQLITE_OK ? readThrough(db, sink) : ReadResult{rc, isDamage(rc), describe(db, rc)};
        sqlite3_close_v2(db);
    }
    fs::remove_all(dir, ec);
    return r;
}

}  // namespace

// The low byte is the primary code, and these connections report extended ones:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
bool isDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// A missing table gives "no such table: prefs (SQL logic error)"; when both texts agree, only one
// is returned.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    std::string code = sqlite3_errstr(rc);
    return text == code ? text : text + " (" + code + ")";
}

ReadResult readThrough(sqlite3* db, const PrefsDatabase::RowSink& sink) {
    ReadResult r;
    // Nothing is written while the file is read, so that a damaged one is set
    // aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
    std::string text;
    // Opening does not read the file yet, so one that is not a database first shows up here, as an
    // error code and not as report text.
    if (int rc = queryText(db, "PRAGMA integrity_check", text); rc != SQLITE_OK) return fail(r, db, rc);
    if (text != "ok") {
        r.damaged = true;
        r.problem = "integrity check failed: " + text;
        return r;
    }
    if (int rc = queryText(db, "PRAGMA user_version", text); rc != SQLITE_OK) return fail(r, db, rc);
    r.version = std::atoi(text.c_str());

    sqlite3_stmt* select = nullptr;
    // Prepared but never stepped: this only tests that the table and both columns exist.
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    sqlite3_finalize(select);
    if (rc != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db);
        if ((rc = queryText(db, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return fail(r, db, rc);
        if (text == "0") {  // a new file
            r.empty = true;
            r.read = true;
            return r;
        }
        r.problem = "not a preferences store: " + why;
        // With no usable table, version 2 gives an error code and damaged stays false; version 0
        // or 1 gives damaged with rc still SQLITE_OK.
        if (r.version > PrefsDatabase::kFormatVersion) {
            // A newer layout, not a foreign file: left alone, never set aside.
            r.rc = SQLITE_ERROR;
            r.problem = "its table cannot be read by this version: " + why;
        } else {
            r.damaged = true;  // some other program's database: not ours to write into
        }
        return r;
    }
    r.read = readRows(db, sink, r);
    return r;
}

ReadResult readAnotherWay(const std::string& path, const PrefsDatabase::RowSink& sink) {
    ReadResult first;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    // Has to come before the first read: SQLite keeps the log index in heap memory only if
    // exclusive mode was set before the log was first used.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    first = rc == SQLITE_OK ? readThrough(db, sink) : ReadResult{rc, isDamage(rc), describe(db, rc)};
    sqlite3_close_v2(db);
    if (first.rc == SQLITE_OK || first.damaged) return first;
    ReadResult copy = readCopy(path, sink);
    if (copy.rc == SQLITE_OK || copy.damaged) return copy;
    // Both ways failed, so the error about the real file is returned, not the one about its copy.
    return first;
}

}  // namespace engine::prefs_file
