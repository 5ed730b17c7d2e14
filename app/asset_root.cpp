/*
 * Settles on one directory, and the first decision is final: a directory the user named is never
 * replaced by a built-in place, even when it is unusable. The built-in places are tried in turn.
 * The probes report through an error_code, so a missing path counts as unusable and does not
 * throw.
 */
#include "app/asset_root.h"

#include <cstdlib>
#include <filesystem>

namespace app {

AssetRoot findAssetRoot(const std::string& commandLineDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto usable = [&](const fs::path& p) { return fs::is_directory(p, ec); };
    AssetRoot out;
    std::string chosen = commandLineDir;
    const char* from = "--assets";
    if (chosen.empty())
        if (const char* env = std::getenv("PURSUIT_ASSETS"); env && *env) {
            chosen = env;
            from = "PURSUIT_ASSETS";
        }
    if (!chosen.empty()) {
        if (usable(chosen))
            out.path = chosen;
        else
            out.error = std::string(from) + ": " + chosen + " is not a directory";
        return out;
    }
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/bin/pursuit this is /opt/bin/../share/pursuit/assets, which weakly_canonical
        // shortens to /opt/share/pursuit/assets.
        fs::path installed = exe.parent_path() / ".." / "share" / "pursuit" / "assets";
        if (usable(installed)) {
            out.path = fs::weakly_canonical(installed, ec).string();
            return out;
        }
    }
    fs::path source = fs::path(PURSUIT_SOURCE_DIR) / "assets";
    if (usable(source)) {
        out.path = source.string();
        return out;
    }
    out.error = "cannot find the game's assets (give --assets DIR or set PURSUIT_ASSETS)";
    return out;
}

}  // namespace app
