#pragma once
// The SQLite file behind the preferences store: one connection in WAL mode with
// synchronous NORMAL, one STRICT table of keys, batched writes and checkpoints.
//
// Automatic checkpoints are off on this connection because one can take 10 ms
// inside a commit. Instead a background thread checkpoints once the log has
// grown past a threshold, and the owner checkpoints at harmless moments.
//
// Only damage is damage: a file that is not a database, is corrupt, fails its
// integrity check or is another program's. Anything else (an I/O error, a full
// disk, a read-only directory, another process's lock, a newer format) leaves
// the file as it is: its rows are read another way where possible, and the
// caller keeps its changes until the file can be written again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class PrefsDatabase {
public:
    // The layout this version writes (the file's user_version). 0: the first
    // one, an untyped value column; 1: the STRICT table.
    static constexpr int kFormatVersion = 1;

    enum class Status {
        Ok,           // read, and open for writing
        Damaged,      // not a database, corrupt, failing its integrity check, or another program's: set it aside
        Unavailable,  // maybe fine, but it cannot be written now (see `read` for whether it was read)
    };
    struct Opened {
        std::unique_ptr<PrefsDatabase> db;  // set when status is Ok
        Status status = Status::Unavailable;
        std::string problem;
        bool read = false;         // every row was handed to the sink
        bool newerFormat = false;  // written by a newer version: read if possible, never written
        // One line per key whose value this version cannot hold (neither a
        // 32-bit integer nor text); the key is left in the file as it is.
        std::vector<std::string> unreadable;
    };
    using RowSink = std::function<void(std::string_view key, PrefsValue value)>;

    // Opens or creates the file, checks its integrity, hands every row to
    // `sink` and makes it ready for writing (moving an older layout to the
    // current one on the way).
    static Opened open(const std::string& path, const RowSink& sink);
    // Tries again to make a file that was read (or was missing) writable; reads nothing.
    static Opened reopen(const std::string& path);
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
    // How long a write waits for another connection's lock (0 in frames: a
    // frame never stalls; longer for the last commit of a run).
    void setBusyTimeout(int milliseconds);

    // The message of the last failure.
    const std::string& lastError() const { return lastError_; }
    // Whether the last failure may pass with this connection (another
    // connection's lock, a full disk), or needs a new one (read-only, I/O errors).
    bool lastErrorPasses() const;
    // Checkpoints run by the background thread so far.
    int backgroundCheckpoints() const;

private:
    explicit PrefsDatabase(sqlite3* db, std::string path);
    static Opened makeWritable(sqlite3* raw, const std::string& path, Opened out);
    bool configure(Opened& out);
    bool migrate(Opened& out);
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
    int lastErrorCode_ = 0;
};

}  // namespace engine
