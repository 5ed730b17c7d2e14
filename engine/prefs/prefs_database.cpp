#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_file_read.h"
#include "engine/prefs/wal_checkpointer.h"

namespace engine {
namespace {

// About 1 MB of log at 4 KB pages: a few seconds of a key changing every frame.
constexpr int kBackgroundCheckpointFrames = 256;
// The background checkpoint can only let the log start over when it finishes
// between two commits; at 60 frames a second it does, but when commits come
// less than about a millisecond apart (a headless run at full speed) the log
// would grow without end. Past this size (16 MB) the commit checkpoints itself,
// about a millisecond, once per 16 MB written.
constexpr int kForegroundCheckpointFrames = 4096;
// The log file is cut back to this size when it restarts after a checkpoint.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";

// Keys are text; a value is what the store holds, a 32-bit integer or text,
// kept exactly as written ("5" stays text, 5 stays an integer).
#define PURSUIT_PREFS_TABLE(name)                                                          \
    "CREATE TABLE " name                                                                   \
    "(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK (typeof(value) = 'text' OR " \
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))) STRICT, WITHOUT ROWID"
#define PURSUIT_PREFS_FITS                                  \
    "(typeof(key) = 'text' AND (typeof(value) = 'text' OR " \
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)))"

constexpr const char* kCreate = PURSUIT_PREFS_TABLE("prefs") "; PRAGMA user_version = 1";
// The first layout had an untyped value column. Its rows move to the STRICT
// table; a row that table cannot hold (a real number, a blob, a 64-bit
// integer, written by some other program) is kept in prefs_unreadable, never
// dropped.
constexpr const char* kMigrateFromUntyped =
    PURSUIT_PREFS_TABLE("prefs_strict") ";"
    "INSERT OR REPLACE INTO prefs_strict SELECT key, value FROM prefs WHERE " PURSUIT_PREFS_FITS ";"
    "CREATE TABLE IF NOT EXISTS prefs_unreadable(key PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT OR REPLACE INTO prefs_unreadable SELECT key, value FROM prefs WHERE NOT " PURSUIT_PREFS_FITS
    " AND key IS NOT NULL;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_strict RENAME TO prefs;"
    "PRAGMA user_version = 1";
#undef PURSUIT_PREFS_TABLE
#undef PURSUIT_PREFS_FITS

int queryInt(sqlite3* db, const char* sql, int& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        out = sqlite3_column_int(st, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out = 0;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

void close(sqlite3* db) { sqlite3_close_v2(db); }

bool pathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string newerMessage(int version) {
    return "it was written by a newer version of the game (format " + std::to_string(version) +
           ", this one knows up to " + std::to_string(PrefsDatabase::kFormatVersion) + ")";
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

PrefsDatabase::~PrefsDatabase() {
    // The background connection goes first so that closing this one, the last,
    // folds the log into the file and removes it.
    checkpointer_.reset();
    for (sqlite3_stmt* st : {begin_, put_, commit_, rollback_}) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

PrefsDatabase::Opened PrefsDatabase::open(const std::string& path, const RowSink& sink) {
    Opened out;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    prefs_file::ReadResult r =
        rc == SQLITE_OK ? prefs_file::readThrough(raw, sink)
                        : prefs_file::ReadResult{rc, prefs_file::isDamage(rc), prefs_file::describe(raw, rc)};
    if (r.rc != SQLITE_OK && !r.damaged) {
        // The file may well be fine (a full disk, a read-only directory): read
        // it another way. Either way it is not writable now.
        close(raw);
        raw = nullptr;
        const int firstRc = r.rc;
        std::string firstProblem = std::move(r.problem);
        if (!pathExists(path)) {
            r = prefs_file::ReadResult{};
            r.read = true;  // nothing there yet: nothing to lose by writing later
        } else if (prefs_file::ReadResult again = prefs_file::readAnotherWay(path, sink);
                   again.rc == SQLITE_OK || again.damaged) {
            r = std::move(again);
        }
        if (!r.damaged) {
            r.rc = firstRc;
            r.problem = std::move(firstProblem);
        }
    }
    out.problem = r.problem;
    out.read = r.read;
    out.unreadable = std::move(r.unreadable);
    if (r.damaged) {
        close(raw);
        out.status = Status::Damaged;
        return out;
    }
    if (r.version > kFormatVersion) {
        close(raw);
        out.newerFormat = true;
        out.problem = newerMessage(r.version) + (r.read ? "" : "; " + r.problem);
        return out;
    }
    if (r.rc != SQLITE_OK) {
        close(raw);
        return out;
    }
    return makeWritable(raw, path, std::move(out));
}

PrefsDatabase::Opened PrefsDatabase::reopen(const std::string& path) {
    Opened out;
    out.read = true;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    int version = 0;
    if (rc == SQLITE_OK) rc = queryInt(raw, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        out.problem = prefs_file::describe(raw, rc);
        close(raw);
        return out;
    }
    if (version > kFormatVersion) {
        out.newerFormat = true;
        out.problem = newerMessage(version);
        close(raw);
        return out;
    }
    return makeWritable(raw, path, std::move(out));
}

PrefsDatabase::Opened PrefsDatabase::makeWritable(sqlite3* raw, const std::string& path, Opened out) {
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, path));
    if (!db->configure(out) || !db->migrate(out) || !db->prepareStatements(out)) {
        // Read but not writable (a full disk, a read-only directory): the file
        // stays as it is and the caller keeps its changes for later.
        out.status = Status::Unavailable;
        return out;
    }
    // Our own commit hook replaces the automatic checkpoints.
    db->checkpointer_ = std::make_unique<WalCheckpointer>(path);
    sqlite3_wal_autocheckpoint(raw, 0);
    sqlite3_wal_hook(raw, &PrefsDatabase::onWalCommit, db.get());
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db->setBusyTimeout(0);
    out.status = Status::Ok;
    out.db = std::move(db);
    return out;
}

bool PrefsDatabase::failOpen(Opened& out, int rc) const {
    out.problem = prefs_file::describe(db_, rc);
    return false;
}

bool PrefsDatabase::configure(Opened& out) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite opens a file it may not write read-only, and such a connection stays so.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        out.problem = "the file or its directory is read-only";
        return false;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return failOpen(out, rc);
    if (mode != "wal") log::warning("prefs: " + path_ + " cannot use a write-ahead log; saving will be slower");
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kJournalSizeLimit}) {
        if (int rc2 = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc2 != SQLITE_OK) return failOpen(out, rc2);
    }
    return true;
}

bool PrefsDatabase::migrate(Opened& out) {
    int version = 0, tables = 0;
    if (int rc = queryInt(db_, "PRAGMA user_version", version); rc != SQLITE_OK) return failOpen(out, rc);
    if (version == kFormatVersion) return true;
    if (int rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables);
        rc != SQLITE_OK)
        return failOpen(out, rc);
    // One transaction: a kill or a full disk half-way leaves the old layout whole.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, tables ? kMigrateFromUntyped : kCreate, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        failOpen(out, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (tables) log::info("prefs: " + path_ + " moved to the typed table (format 1)");
    return true;
}

bool PrefsDatabase::prepareStatements(Opened& out) {
    struct Prepared {
        sqlite3_stmt** slot;
        const char* sql;
    };
    for (auto [slot, sql] : {Prepared{&begin_, "BEGIN IMMEDIATE"},
                             Prepared{&put_,
                                      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
                             Prepared{&commit_, "COMMIT"}, Prepared{&rollback_, "ROLLBACK"}}) {
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr); rc != SQLITE_OK)
            return failOpen(out, rc);
    }
    return true;
}

void PrefsDatabase::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

int PrefsDatabase::onWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* db = static_cast<PrefsDatabase*>(self);
    db->walFrames_ = frames;
    if (frames >= kBackgroundCheckpointFrames) db->checkpointer_->request();
    return SQLITE_OK;
}

void PrefsDatabase::fail(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    lastErrorCode_ = sqlite3_extended_errcode(db_);
}

bool PrefsDatabase::lastErrorPasses() const {
    const int primary = lastErrorCode_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL;
}

bool PrefsDatabase::step(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    fail(what);
    return false;
}

bool PrefsDatabase::begin() { return step(begin_, "begin"); }

bool PrefsDatabase::put(std::string_view key, const PrefsValue& value) {
    // Bound, never spliced into the statement: a key may be any text.
    sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(put_, 2, *i);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(put_, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    bool ok = step(put_, "write");
    sqlite3_clear_bindings(put_);
    return ok;
}

bool PrefsDatabase::commit() {
    if (!step(commit_, "commit")) return false;
    // Busy means the background checkpoint is running: try again next time.
    if (walFrames_ >= kForegroundCheckpointFrames &&
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        walFrames_ = 0;
    return true;
}

void PrefsDatabase::rollback() {
    if (!sqlite3_get_autocommit(db_)) step(rollback_, "rollback");
}

bool PrefsDatabase::checkpoint() {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        walFrames_ = 0;
        return true;
    }
    fail("checkpoint");
    return false;
}

int PrefsDatabase::backgroundCheckpoints() const { return checkpointer_ ? checkpointer_->completed() : 0; }

}  // namespace engine
