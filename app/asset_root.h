#pragma once
// Where the game's assets are: --assets DIR, else $PURSUIT_ASSETS, else
// ../share/pursuit/assets beside an installed executable, else the source
// checkout's assets/ (a build tree).

#include <string>

namespace app {

struct [[nodiscard]] AssetRoot {
    std::string path;
    std::string error;  // empty when found
};

AssetRoot findAssetRoot(const std::string& commandLineDir);

}  // namespace app
