/*
 * Keeps every preference in a map that answers all reads, and writes changes to the database in
 * batches. Setters change the map and queue the entry in dirty_; a commit puts the whole queue in
 * one transaction and empties it only on success. The queue holds pointers into the map, so
 * entries must neither move nor be erased while queued. When the file cannot be written, db_ is
 * null or saving_ is Retrying, and play goes on from the map while commits try again; with
 * Saving::Off the run gives up on the file.
 */
#include "engine/prefs/prefs_store.h"

#include <ctime>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

// The last commit of a run waits this long for another process's lock, this many times.
constexpr int kFinalBusyMilliseconds = 2000;
// If another process holds the lock throughout, each attempt waits about 2000 ms and then pauses
// 50 ms, so three attempts take about 6150 ms.
constexpr int kFinalAttempts = 3;

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> db)
    : db_(std::move(db)), path_(std::move(path)) {}

// Changes made since the last commit are still written here, so destroying a store can block while
// it waits for a lock.
PrefsStore::~PrefsStore() { commitFinal(); }

PrefsStore::OpenResult PrefsStore::open(const std::string& path) {
    OpenResult result;
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, nullptr));
    // Loaded rows are not marked dirty, as the file already holds them. Assigning over an existing
    // key lets a second reading pass repeat rows harmlessly.
    auto load = [&store](std::string_view key, PrefsValue value) {
        store->entries_.insert_or_assign(std::string(key), Entry{std::move(value)});
    };
    auto warnUnreadable = [&path](const PrefsDatabase::Opened& o) {
        for (const std::string& line : o.unreadable) log::warning("prefs: " + path + ": " + line);
    };

    PrefsDatabase::Opened opened = PrefsDatabase::open(path, load);
    warnUnreadable(opened);
    if (opened.status == PrefsDatabase::Status::Damaged) {
        // Rows may have been delivered before the damage was met. Nothing is queued yet, so no
        // pointer into the map is left dangling.
        store->entries_.clear();
        result.problem = opened.problem;
        SetAsideResult aside = setAsideDamaged(path, std::time(nullptr));
        result.setAside = aside.moved;
        result.setAsidePath = aside.newPath;
        // A move that reports an error counts as failed even when `moved` is set.
        if (!aside.moved || !aside.error.empty()) {
            log::error("prefs: " + path + " is damaged (" + opened.problem + ") and could not be moved aside (" +
                       aside.error + "); it is left as it is and preferences will not be saved in this run");
            store->stopSaving(Saving::Off, "the file is damaged and could not be moved aside");
            result.store = std::move(store);
            return result;
        }
        log::error("prefs: " + path + " is damaged (" + opened.problem + "); moved it to " + aside.newPath +
                   " and started with empty preferences");
        // The path is free now, so this normally creates a new, empty file.
        opened = PrefsDatabase::open(path, load);
    }

    if (opened.status == PrefsDatabase::Status::Ok) {
        store->db_ = std::move(opened.db);
        store->saving_ = Saving::Saved;
        result.persistent = true;
    } else {
        // After damage, the first problem is kept rather than replaced by that of the second open.
        if (result.problem.empty()) result.problem = opened.problem;
        // Tested before `read`, because a newer file may have been read in full and would
        // otherwise be retried for writing.
        if (opened.newerFormat) {
            log::error("prefs: " + path + " opens read-only: " + opened.problem + "; it is never written by this one");
            store->stopSaving(Saving::Off, opened.problem);
        } else if (opened.read) {
            log::error("prefs: cannot write " + path + " now (" + opened.problem +
                       "); play goes on from what it holds, and the changes are written once it can be");
            store->saving_ = Saving::Retrying;
            store->savingProblem_ = opened.problem;
            store->nextRetry_ = std::chrono::steady_clock::now() + store->retryInterval_;
        } else {
            // Whatever could be read stays for play, but a file this run could not
            // read whole is never written over with values that may be defaults.
            log::error("prefs: cannot read " + path + " (" + opened.problem +
                       "); it is left as it is and preferences will not be saved in this run");
            store->stopSaving(Saving::Off, opened.problem);
        }
    }
    result.store = std::move(store);
    return result;
}

// Dropping the connection is what stops the writes: without one, commit() never reaches write().
void PrefsStore::stopSaving(Saving why, std::string problem) {
    saving_ = why;
    savingProblem_ = std::move(problem);
    db_.reset();
}

// The flag stays set when the value is later overwritten, so an entry read as the wrong type every
// frame logs a single line.
void PrefsStore::warnType(std::string_view key, const Entry& entry, const char* wanted) const {
    if (entry.typeWarned) return;
    entry.typeWarned = true;
    log::warning("prefs: \"" + std::string(key) + "\" holds " +
                 (std::holds_alternative<int>(entry.value) ? "a number" : "text") + " where " + wanted +
                 " is read; its default is used");
}

// Types are not converted: with the text "5" stored, getInt(key, 7) returns 7 and warns.
int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second.value)) return *v;
    warnType(key, it->second, "a number");
    return defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second.value)) return *v;
    warnType(key, it->second, "text");
    return std::string(defaultValue);
}

bool PrefsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefsStore::setInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{PrefsValue(value)}).first;
    } else if (int* v = std::get_if<int>(&it->second.value)) {
        if (*v == value) return;  // same value: nothing to save
        *v = value;
    } else {
        // A change of type is saved even if both look alike: the text "5" becomes the integer 5.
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
        it->second.value.emplace<std::string>(value);
    }
    markDirty(*it);
}

// An entry is queued once however often it changes: setting 1, 2 and 3 between two commits writes
// one row, holding 3.
void PrefsStore::markDirty(Map::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

bool PrefsStore::commit() {
    if (dirty_.empty()) return true;
    if (!db_) {
        if (saving_ == Saving::Retrying && retryOpen(false)) return write();
        // Tested again because retryOpen() may have just switched saving_ to Off; the changes are
        // then dropped from the queue below.
        if (saving_ == Saving::Retrying) return false;
        // In memory only: the change is as saved as it can be.
        for (auto* e : dirty_) e->second.dirty = false;
        dirty_.clear();
        // With saving off this is false only for the call that empties the queue; the next one
        // finds nothing pending and returns true.
        return saving_ == Saving::Memory;
    }
    return write();
}

// Needs an open connection. Values are taken from the map now, not when they were queued.
bool PrefsStore::write() {
    bool ok = db_->begin();
    for (size_t i = 0; ok && i < dirty_.size(); ++i) ok = db_->put(dirty_[i]->first, dirty_[i]->second.value);
    ok = ok && db_->commit();
    if (!ok) {
        // Keep every change pending; the next frame tries again.
        db_->rollback();
        // One line per outage, not one per frame: failing_ stays set until a write succeeds.
        if (!failing_) log::error("prefs: could not save to " + path_ + " (" + db_->lastError() + "); will retry");
        failing_ = true;
        saving_ = Saving::Retrying;
        // Copied before the connection, which owns the message, may be closed below.
        savingProblem_ = db_->lastError();
        // A connection that was made read-only, or hit an I/O error, stays so:
        // the file is opened anew, now and then, until it can be written.
        if (!db_->lastErrorPasses()) {
            db_.reset();
            nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
        }
        return false;
    }
    if (failing_) log::info("prefs: saving to " + path_ + " works again");
    failing_ = false;
    saving_ = Saving::Saved;
    savingProblem_.clear();
    // Cleared only after the commit went through, so a failed one leaves flags and queue in step.
    for (auto* e : dirty_) e->second.dirty = false;
    dirty_.clear();
    ++commits_;
    return true;
}

bool PrefsStore::retryOpen(bool now) {
    const auto clock = std::chrono::steady_clock::now();
    if (!now && clock < nextRetry_) return false;
    // Moved forward before the attempt, so a failed one waits a full interval too.
    nextRetry_ = clock + retryInterval_;
    PrefsDatabase::Opened opened = PrefsDatabase::reopen(path_);
    if (opened.status != PrefsDatabase::Status::Ok) {
        if (opened.newerFormat) {
            log::error("prefs: " + path_ + " has been replaced: " + opened.problem + "; this run will not write it");
            stopSaving(Saving::Off, opened.problem);
        } else {
            savingProblem_ = opened.problem;
        }
        return false;
    }
    // saving_ stays Retrying until write() succeeds; opening the file alone does not prove that a
    // commit will.
    db_ = std::move(opened.db);
    // The file may have been cut short or made anew meanwhile: it gets the
    // whole map (what was read plus every change), not only the changes.
    for (auto& entry : entries_) markDirty(entry);
    log::info("prefs: " + path_ + " can be written again");
    return true;
}

bool PrefsStore::commitFinal() {
    if (dirty_.empty()) return true;
    // The last chance to save does not wait for the retry interval.
    if (saving_ == Saving::Retrying && !db_) retryOpen(true);
    // Still no connection: commit() empties the queue of a store that does not save, and reports
    // failure for one that is still retrying.
    if (!db_) return commit();
    db_->setBusyTimeout(kFinalBusyMilliseconds);
    bool ok = false;
    for (int attempt = 0; attempt < kFinalAttempts && !(ok = write()); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    db_->setBusyTimeout(0);
    if (!ok)
        log::error("prefs: could not save the last " + std::to_string(dirty_.size()) + " changes to " + path_ + " (" +
                   db_->lastError() + ")");
    return ok;
}

// Covers only what was committed; queued changes need a commit() first. With no connection there
// is nothing to fold in, which counts as success.
bool PrefsStore::checkpoint() {
    if (!db_) return true;
    return db_->checkpoint();
}

}  // namespace engine
