#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <limits>

#include "engine/core/log.h"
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

// The value column has no declared type, so SQLite keeps integers and text
// exactly as written ("5" stays text, 5 stays an integer).
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

bool pathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    std::string code = sqlite3_errstr(rc);
    return text == code ? text : text + " (" + code + ")";
}

PrefsDatabase::Status classify(int rc, const std::string& path) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return PrefsDatabase::Status::Damaged;
        // Present but unreadable (a directory, no permission, a bad sector).
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return pathExists(path) ? PrefsDatabase::Status::Damaged : PrefsDatabase::Status::Unavailable;
        // Busy, read-only, disk full, out of memory: the file may be fine, so leave it be.
        default:
            return PrefsDatabase::Status::Unavailable;
    }
}

// Runs `sql` and returns the first column of its first row ("" when none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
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

std::string_view columnBytes(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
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
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        out.status = classify(rc, path);
        out.problem = describe(raw, rc);
        sqlite3_close(raw);
        return out;
    }
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, path));
    if (!db->checkSound(out) || !db->configure(out) || !db->load(sink, out) || !db->prepareStatements(out)) return out;
    out.status = Status::Ok;
    out.db = std::move(db);
    return out;
}

bool PrefsDatabase::failOpen(Opened& out, int rc) const {
    out.status = classify(rc, path_);
    out.problem = describe(db_, rc);
    return false;
}

bool PrefsDatabase::checkSound(Opened& out) {
    // Nothing is written until the file is known to be ours and sound, so that
    // a damaged one is set aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string text;
    if (int rc = queryText(db_, "PRAGMA integrity_check", text); rc != SQLITE_OK) return failOpen(out, rc);
    if (text != "ok") {
        out.status = Status::Damaged;
        out.problem = "integrity check failed: " + text;
        return false;
    }
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    sqlite3_finalize(select);
    if (rc == SQLITE_OK) return true;
    std::string why = sqlite3_errmsg(db_);
    if ((rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return failOpen(out, rc);
    if (text == "0") return true;  // a new file
    // Some other program's database: not ours to write into.
    out.status = Status::Damaged;
    out.problem = "not a preferences store: " + why;
    return false;
}

bool PrefsDatabase::configure(Opened& out) {
    std::string mode;
    if (int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) return failOpen(out, rc);
    if (mode != "wal") log::warning("prefs: " + path_ + " cannot use a write-ahead log; saving will be slower");
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kJournalSizeLimit, kSchema}) {
        if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failOpen(out, rc);
    }
    // Our own commit hook replaces the automatic checkpoints.
    checkpointer_ = std::make_unique<WalCheckpointer>(path_);
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &PrefsDatabase::onWalCommit, this);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool PrefsDatabase::load(const RowSink& sink, Opened& out) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string_view key = columnBytes(select, 0);
        int type = sqlite3_column_type(select, 1);
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max()) {
            sink(key, PrefsValue(std::in_place_type<int>, static_cast<int>(v)));
        } else if (type == SQLITE_TEXT) {
            sink(key, PrefsValue(std::in_place_type<std::string>, columnBytes(select, 1)));
        } else {
            ++out.skippedRows;
        }
    }
    if (rc != SQLITE_DONE) failOpen(out, rc);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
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

int PrefsDatabase::onWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* db = static_cast<PrefsDatabase*>(self);
    db->walFrames_ = frames;
    if (frames >= kBackgroundCheckpointFrames) db->checkpointer_->request();
    return SQLITE_OK;
}

void PrefsDatabase::fail(const char* what) { lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_); }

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
