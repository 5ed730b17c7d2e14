#pragma once
// Reading the store's file (internal to engine/prefs): the integrity check,
// the format version and every row, through a connection that works normally
// or, when that one cannot (a full disk, a read-only directory), another way.

#include <string>
#include <vector>

#include "engine/prefs/prefs_database.h"

struct sqlite3;

namespace engine::prefs_file {

struct ReadResult {
    int rc = 0;            // SQLITE_OK, or why the file could not be read
    bool damaged = false;  // corrupt, failing its integrity check, or another program's
    std::string problem;
    bool read = false;   // every row went to the sink
    int version = 0;     // the file's user_version
    bool empty = false;  // no tables at all: a new file
    std::vector<std::string> unreadable;
};

// Checks and reads through `db`, which is open and writes nothing meanwhile.
ReadResult readThrough(sqlite3* db, const PrefsDatabase::RowSink& sink);

// For a file a normal connection could not read: first with the log index in
// private memory (no -shm needed, so a full disk does not stop it), then from
// a private copy of the file and its log (a read-only directory).
ReadResult readAnotherWay(const std::string& path, const PrefsDatabase::RowSink& sink);

// Text for an SQLite result code, with the connection's message when it adds to it.
std::string describe(sqlite3* db, int rc);
bool isDamage(int rc);

}  // namespace engine::prefs_file
