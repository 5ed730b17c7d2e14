#include "engine/prefs/damaged_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The files SQLite keeps beside a database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool nameFree(const std::string& name) {
    if (exists(name)) return false;
    for (const char* c : kCompanions)
        if (exists(name + c)) return false;
    return true;
}

// Renames without ever replacing `to`; 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace; the name was free a moment ago.
    if (exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SetAsideResult setAsideDamaged(const std::string& path, std::time_t now) {
    SetAsideResult result;
    const std::string base = path + ".damaged-" + stamp(now);
    for (int attempt = 1; attempt < 1000 && !result.moved; ++attempt) {
        std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!nameFree(name)) continue;
        int err = renameNoReplace(path, name);
        if (err == EEXIST) continue;
        if (err != 0) {
            result.error = std::strerror(err);
            return result;
        }
        result.moved = true;
        result.newPath = name;
    }
    if (!result.moved) {
        result.error = "no free name beside it";
        return result;
    }
    for (const char* c : kCompanions) {
        if (!exists(path + c)) continue;
        if (int err = renameNoReplace(path + c, result.newPath + c); err != 0) {
            // A log left behind would be replayed into the new file: say so, so
            // that the caller does not create one.
            result.error = std::string("could not move ") + path + c + ": " + std::strerror(err);
        }
    }
    return result;
}

}  // namespace engine
