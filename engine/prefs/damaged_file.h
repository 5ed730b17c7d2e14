#pragma once
// Moves a damaged store file out of the way, keeping it for whoever wants to
// look at it or recover it: never deleted, never overwritten.

#include <ctime>
#include <string>

namespace engine {

struct SetAsideResult {
    bool moved = false;
    std::string newPath;  // where the file went
    std::string error;    // why it could not be moved
};

// Renames `path` to `path.damaged-YYYYMMDD-HHMMSS` (local time of `now`), adding
// "-2", "-3"... when that name is taken, and moves its -wal, -shm and -journal
// files along so that the pair stays readable and no stale log is replayed into
// a new file at `path`.
SetAsideResult setAsideDamaged(const std::string& path, std::time_t now);

}  // namespace engine
