/*
 * Loads the whole database into a map at open, then answers reads from that map alone. A setter
 * changes the map and queues the entry in dirty_; commit() writes the queue in one transaction and
 * empties it only once that succeeded. A store without a database takes the same path, except that
 * commit() just empties the queue, so callers need not tell the two apart.
 */
#include "engine/prefs/prefs_store.h"

#include <sys/stat.h>

#include <ctime>

#include "engine/core/log.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

// Returns -1 for a missing or non-regular file, which keeps "not there yet" apart from "there but
// empty" (0).
off_t fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> db)
    : db_(std::move(db)), path_(std::move(path)) {}

// The body runs while db_ and entries_ are still alive, which the queued pointers need.
PrefsStore::~PrefsStore() { commit(); }

PrefsStore::OpenResult PrefsStore::open(const std::string& path) {
    OpenResult result;
    // Starts without a database, so each early return below hands back a working in-memory store.
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, nullptr));
    // Fills entries_ directly, not through the setters, so loaded rows are not marked dirty and
    // written back.
    auto load = [&store](std::string_view key, PrefsValue value) {
        store->entries_.insert_or_assign(std::string(key), Entry{std::move(value)});
    };

    PrefsDatabase::Opened opened;
    // SQLite takes an empty file for an empty database, but ours always holds at
    // least its header: an empty one was cut short and is treated as damaged.
    // (A non-empty log beside it would still hold data; SQLite recovers that.)
    if (fileSize(path) == 0 && fileSize(path + "-wal") <= 0) {
        opened.status = PrefsDatabase::Status::Damaged;
        opened.problem = "the file is empty";
    } else {
        opened = PrefsDatabase::open(path, load);
    }

    if (opened.status == PrefsDatabase::Status::Damaged) {
        // Rows may have arrived before the damage showed; a half-loaded set must not pass for the
        // real one.
        store->entries_.clear();
        result.problem = opened.problem;
        SetAsideResult aside = setAsideDamaged(path, std::time(nullptr));
        // Moved but with an error means a companion such as the -wal file stayed behind. A new
        // database at this path could pick up that old log, so none is created.
        if (!aside.moved || !aside.error.empty()) {
            log::error("prefs: " + path + " is damaged (" + opened.problem + ") and could not be moved aside (" +
                       aside.error + "); it is left as it is and preferences will not be saved in this run");
            result.setAside = aside.moved;
            result.setAsidePath = aside.newPath;
            result.store = std::move(store);
            return result;
        }
        result.setAside = true;
        result.setAsidePath = aside.newPath;
        log::error("prefs: " + path + " is damaged (" + opened.problem + "); moved it to " + aside.newPath +
                   " and started with empty preferences");
        // The path is free now, so this creates a new file. It can still fail, and the check below
        // handles that as it does a failed first attempt.
        opened = PrefsDatabase::open(path, load);
    }

    if (opened.status != PrefsDatabase::Status::Ok) {
        store->entries_.clear();
        // After a set-aside this keeps the original damage as the reported problem, not the later
        // failure.
        if (result.problem.empty()) result.problem = opened.problem;
        log::error("prefs: cannot use " + path + " (" + opened.problem +
                   "); it is left as it is and preferences will not be saved in this run");
        result.store = std::move(store);
        return result;
    }
    if (opened.skippedRows > 0)
        log::warning("prefs: " + path + ": ignored " + std::to_string(opened.skippedRows) +
                     " entries that are neither a 32-bit integer nor text");
    store->db_ = std::move(opened.db);
    result.persistent = true;
    result.store = std::move(store);
    return result;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second.value)) return *v;
    return std::string(defaultValue);
}

bool PrefsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefsStore::setInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A new key is queued even when its value equals a reader's default, because hasKey() must
        // also be true after a restart.
        it = entries_.emplace(std::string(key), Entry{PrefsValue(value)}).first;
    } else if (int* v = std::get_if<int>(&it->second.value)) {
        if (*v == value) return;  // same value: nothing to save
        *v = value;
    } else {
        it->second.value = value;
    }
    markDirty(*it);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{PrefsValue(std::in_place_type<std::string>, value)}).first;
    } else if (std::string* v = std::get_if<std::string>(&it->second.value)) {
        if (*v == value) return;
        v->assign(value);  // keeps the buffer
    } else {
        // A string_view converts to std::string only explicitly, so the string is built in place.
        it->second.value.emplace<std::string>(value);
    }
    markDirty(*it);
}

// The flag keeps an entry in dirty_ at most once. If a saved 5 is set to 6 and back to 5 before a
// commit, the entry is queued once and 5 is written again.
void PrefsStore::markDirty(Map::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

bool PrefsStore::commit() {
    if (dirty_.empty()) return true;
    if (!db_) {
        // In memory only: the change is as saved as it can be.
        for (auto* e : dirty_) e->second.dirty = false;
        dirty_.clear();
        return true;
    }
    bool ok = db_->begin();
    // Values are read here, not when they were set, so only the last one of several writes reaches
    // the file. The first failed put ends the loop.
    for (size_t i = 0; ok && i < dirty_.size(); ++i) ok = db_->put(dirty_[i]->first, dirty_[i]->second.value);
    ok = ok && db_->commit();
    // begin() itself may have failed; rollback() does nothing unless a transaction is open.
    if (!ok) {
        // Keep every change pending; the next frame tries again.
        db_->rollback();
        // Logged only on the first failure of a streak: three failed commits and then a good one
        // give one error and one info line.
        if (!failing_) log::error("prefs: could not save to " + path_ + " (" + db_->lastError() + "); will retry");
        failing_ = true;
        return false;
    }
    if (failing_) log::info("prefs: saving to " + path_ + " works again");
    failing_ = false;
    // Flags and queue are cleared together, since an entry left flagged but not queued would
    // ignore later changes.
    for (auto* e : dirty_) e->second.dirty = false;
    dirty_.clear();
    ++commits_;
    return true;
}

// Covers committed changes only; pending ones need a commit() first.
bool PrefsStore::checkpoint() {
    if (!db_) return true;
    return db_->checkpoint();
}

}  // namespace engine
