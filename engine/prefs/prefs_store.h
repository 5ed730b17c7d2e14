#pragma once
// The preferences store: a flat map from case-sensitive keys to 32-bit integers
// or strings, which is the game's whole save data.
//
// Reads come from memory. Writes are kept in memory and marked changed; commit()
// writes every change since the last commit in one SQLite transaction (the
// runtime commits at the end of each frame), so a crash or a kill loses at most
// the frame in progress. The main thread owns the store; it is not thread-safe.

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
    struct [[nodiscard]] OpenResult {
        std::unique_ptr<PrefsStore> store;  // never null
        // False when the store runs in memory only because the file could not be used.
        bool persistent = false;
        // A damaged file was renamed to `setAsidePath` and the store started empty.
        bool setAside = false;
        std::string setAsidePath;
        // What was wrong with the file; empty when nothing was.
        std::string problem;
    };

    // Opens (or creates) the store file. Never fails: a damaged or unreadable
    // file is moved aside and the store starts empty; when no file can be used
    // at all the store runs in memory. Either case logs one line.
    static OpenResult open(const std::string& path);

    // A store that lives in memory only (tests, and the fallback of Prefs).
    PrefsStore();
    ~PrefsStore();  // commits what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key never written, or holding the other type, reads as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;
    // A write replaces the key's value whatever type it held.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    // Writes what changed since the last commit in one transaction; nothing when
    // nothing changed. On failure the changes stay pending for the next commit.
    // Returns false only when a write to the file failed.
    bool commit();
    // The game's explicit save: commit now.
    bool save() { return commit(); }
    // Copies the write-ahead log into the database file and empties the log.
    // Takes milliseconds: call it where a pause is harmless.
    bool checkpoint();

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
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> db);
    Entry& entryForWrite(std::string_view key);
    void markDirty(Map::value_type& entry);

    Map entries_;
    // Entries changed since the last commit; map nodes never move, so the
    // pointers stay valid (keys are never removed).
    std::vector<Map::value_type*> dirty_;
    std::unique_ptr<PrefsDatabase> db_;
    std::string path_;
    long commits_ = 0;
    bool failing_ = false;  // the last commit failed (logged once per failure streak)
};

}  // namespace engine
