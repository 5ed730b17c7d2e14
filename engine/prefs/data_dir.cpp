/*
 * Finds and creates the directory for the save data and names the store file inside it. The
 * command line beats XDG_DATA_HOME, which beats the home directory.
 */
#include "engine/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

// The returned pointer belongs to the C library, so copy it before another passwd lookup.
const char* homeFromPasswd() {
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_dir : nullptr;
}

}  // namespace

// "/data" as the first value gives "/data/pursuit"; with that one null or relative, a home of
// "/home/u" gives "/home/u/.local/share/pursuit".
std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    if (absolute(xdgDataHome)) return std::string(xdgDataHome) + "/pursuit";
    if (absolute(home)) return std::string(home) + "/.local/share/pursuit";
    return {};
}

DataDir prepareDataDir(const std::string& commandLineDir) {
    DataDir dir;
    if (!commandLineDir.empty()) {
        dir.path = commandLineDir;
    } else {
        const char* home = std::getenv("HOME");
        dir.path = defaultDataDir(std::getenv("XDG_DATA_HOME"), absolute(home) ? home : homeFromPasswd());
        if (dir.path.empty()) {
            dir.error = "no home directory to keep the save data in (set HOME or use --data-dir)";
            return dir;
        }
    }
    while (dir.path.size() > 1 && dir.path.back() == '/') dir.path.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dir.path, ec);
    // Checked separately so that an empty error means a directory really is there.
    if (!ec && !std::filesystem::is_directory(dir.path, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) dir.error = "cannot create the data directory " + dir.path + ": " + ec.message();
    return dir;
}

std::string prefsFilePath(const std::string& dataDir) { return dataDir + "/prefs.db"; }

}  // namespace engine
