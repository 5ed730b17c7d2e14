#pragma once
// Where the save data lives: $XDG_DATA_HOME/pursuit/ (by default
// ~/.local/share/pursuit/), or the directory given with --data-dir.

#include <string>

namespace engine {

struct [[nodiscard]] DataDir {
    std::string path;   // the directory, without a trailing slash
    std::string error;  // why it could not be found or created; empty when fine
    bool ok() const { return error.empty(); }
};

// The default directory for these environment values (either may be null);
// empty when neither gives an absolute path. Relative values are ignored, as
// the XDG rules ask.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// The directory to use, `commandLineDir` when not empty, else the default from
// the environment; created when missing.
DataDir prepareDataDir(const std::string& commandLineDir);

// The store file inside a data directory.
std::string prefsFilePath(const std::string& dataDir);

}  // namespace engine
