#pragma once
// Shared, immutable resources that components refer to: clips, materials,
// meshes, sprites, fonts. Each module registers a loader for its asset types.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    virtual const char* assetType() const = 0;
    // The name it was loaded by ("sounds/click", "builtin:cube" ...).
    std::string path;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

namespace assets {

using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string& error)>;

// Registers the loader of an asset type ("AudioClip", "Material" ...).
void registerLoader(const std::string& type, Loader loader);
// Loads (once; later calls share the result) an asset of `type` by path.
// Null with `error` set when there is no loader or the loader fails.
std::shared_ptr<Asset> load(std::string_view type, const std::string& path, std::string* error = nullptr);
template <class T>
std::shared_ptr<T> load(const std::string& path, std::string* error = nullptr) {
    return std::dynamic_pointer_cast<T>(load(T::kAssetType, path, error));
}
// Registers an asset made in code under a path, so that files can name it.
void add(const std::string& type, const std::string& path, std::shared_ptr<Asset> asset);
void clearCache();

// Directory that holds the game's assets (found at start-up).
const std::string& root();
void setRoot(std::string dir);
// Absolute path of an asset file below the root.
std::string file(std::string_view relative);

}  // namespace assets
}  // namespace engine
