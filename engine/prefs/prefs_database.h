#pragma once
// The SQLite file behind the preferences store: one connection in WAL mode with
// synchronous NORMAL, one table of keys, batched writes and checkpoints.
//
// Automatic checkpoints are off on this connection because one can take 10 ms
// inside a commit. Instead a background thread checkpoints once the log has
// grown past a threshold, and the owner checkpoints at harmless moments.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class PrefsDatabase {
public:
    enum class Status {
        Ok,
        Damaged,      // not a database, corrupt, or present but unreadable: set it aside
        Unavailable,  // no usable file for another reason (busy, read-only, no directory)
    };
    struct Opened {
        std::unique_ptr<PrefsDatabase> db;  // set when status is Ok
        Status status = Status::Unavailable;
        std::string problem;
        int skippedRows = 0;  // rows whose value is neither a 32-bit integer nor text
    };
    using RowSink = std::function<void(std::string_view key, PrefsValue value)>;

    // Opens or creates the file, checks its integrity and hands every row to `sink`.
    static Opened open(const std::string& path, const RowSink& sink);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: begin, any number of puts, then commit (or rollback).
    bool begin();
    bool put(std::string_view key, const PrefsValue& value);
    bool commit();
    void rollback();
    // Checkpoints and truncates the log on the calling thread.
    bool checkpoint();

    // The message of the last failure.
    const std::string& lastError() const { return lastError_; }
    // Checkpoints run by the background thread so far.
    int backgroundCheckpoints() const;

private:
    explicit PrefsDatabase(sqlite3* db, std::string path);
    // The steps of open; each fills `out` and returns false when it fails.
    bool checkSound(Opened& out);
    bool configure(Opened& out);
    bool load(const RowSink& sink, Opened& out);
    bool prepareStatements(Opened& out);
    bool failOpen(Opened& out, int rc) const;
    bool step(sqlite3_stmt* statement, const char* what);
    void fail(const char* what);
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int frames);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    int walFrames_ = 0;  // frames in the log after the last commit
    std::string path_;
    std::string lastError_;
};

}  // namespace engine
