#pragma once
// The preferences store: a flat map from case-sensitive keys to 32-bit integers
// or strings, which is the game's whole save data.
//
// Reads come from memory. Writes are kept in memory and marked changed; commit()
// writes every change since the last commit in one SQLite transaction (the
// runtime commits at the end of each frame), so a crash or a kill loses at most
// the frame in progress. The main thread owns the store; it is not thread-safe.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class PrefsDatabase;

using PrefsValue = std::variant<int, std::string>;

class PrefsStore {
public:
    // Whether what the game changes reaches the file.
    enum class Saving {
        Memory,    // a store that lives in memory only, by design (tests, runs that keep no data)
        Saved,     // every commit goes to the file
        Retrying,  // the file was read but cannot be written now (a full disk, a read-only
                   // directory, another process's lock): changes wait and are written once it can
        Off,       // the file could not be read, or was written by a newer version: this run
                   // plays from what it could read and never writes the file
    };

    struct [[nodiscard]] OpenResult {
        std::unique_ptr<PrefsStore> store;  // never null
        // False when the file cannot be written now (see store->saving()).
        bool persistent = false;
        // A damaged file was renamed to `setAsidePath` and the store started empty.
        bool setAside = false;
        std::string setAsidePath;
        // What was wrong with the file; empty when nothing was.
        std::string problem;
    };

    // Opens (or creates) the store file. Never fails: a damaged file is moved
    // aside and the store starts empty; a file that is only unusable for now is
    // left as it is, read where it can be, and written once it can be. Either
    // case logs one line.
    static OpenResult open(const std::string& path);

    // A store that lives in memory only (tests, and the fallback of Prefs).
    PrefsStore();
    ~PrefsStore();  // writes what is pending, as commitFinal() does
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key never written, or holding the other type, reads as the default;
    // the other type is also logged, once per key.
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;
    // A write replaces the key's value whatever type it held.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    // Writes what changed since the last commit in one transaction; nothing when
    // nothing changed. On failure the changes stay pending for the next commit.
    // Never waits for another process's lock. Returns false only when a write
    // to the file failed (or waits for the file to become writable).
    bool commit();
    // The last commit of a run: waits a while for another process's lock and
    // tries again before it gives up.
    bool commitFinal();
    // The game's explicit save: commit now.
    bool save() { return commit(); }
    // Copies the write-ahead log into the database file and empties the log.
    // Takes milliseconds: call it where a pause is harmless.
    bool checkpoint();

    Saving saving() const { return saving_; }
    // Why saving() is Retrying or Off; empty otherwise.
    const std::string& savingProblem() const { return savingProblem_; }
    // While Retrying, how often commit() tries to make the file writable again.
    void setRetryInterval(std::chrono::milliseconds interval) {
        retryInterval_ = interval;
        nextRetry_ = std::chrono::steady_clock::now() + interval;
    }

    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    size_t size() const { return entries_.size(); }
    size_t pendingCount() const { return dirty_.size(); }
    // Transactions written so far.
    long commitCount() const { return commits_; }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        PrefsValue value;
        bool dirty = false;
        mutable bool typeWarned = false;  // read as the other type: said once
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> db);
    void markDirty(Map::value_type& entry);
    void warnType(std::string_view key, const Entry& entry, const char* wanted) const;
    bool write();
    bool retryOpen(bool now);
    void stopSaving(Saving why, std::string problem);

    Map entries_;
    // Entries changed since the last commit; map nodes never move, so the
    // pointers stay valid (keys are never removed).
    std::vector<Map::value_type*> dirty_;
    std::unique_ptr<PrefsDatabase> db_;
    std::string path_;
    long commits_ = 0;
    bool failing_ = false;  // the last commit failed (logged once per failure streak)
    Saving saving_ = Saving::Memory;
    std::string savingProblem_;
    std::chrono::milliseconds retryInterval_{2000};
    std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace engine
