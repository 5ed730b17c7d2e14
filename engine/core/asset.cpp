/*
 * Keeps one process-wide registry of loaders, finished assets and the asset root. A load looks in
 * the cache first and calls the type's loader only on a miss, so a loader must be registered
 * before the first uncached load of its type.
 */
#include "engine/core/asset.h"

#include <map>
#include <unordered_map>

namespace engine::assets {
namespace {

struct AssetState {
    std::unordered_map<std::string, Loader> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>> cache;
    std::string root;
};

// Built on first use, because loaders register from static initialisers in other source files,
// whose order is not fixed.
AssetState& state() {
    static AssetState s;
    return s;
}

}  // namespace

void registerLoader(const std::string& type, Loader loader) { state().loaders[type] = std::move(loader); }

std::shared_ptr<Asset> load(std::string_view type, const std::string& path, std::string* error) {
    AssetState& s = state();
    auto key = std::make_pair(std::string(type), path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(key.first);
    if (lit == s.loaders.end()) {
        if (error) *error = "no loader for asset type " + key.first;
        return nullptr;
    }
    std::string err;
    auto asset = lit->second(path, err);
    if (!asset) {
        if (error) *error = err.empty() ? "cannot load " + key.first + " '" + path + "'" : err;
        // Failures are not cached, so the next request runs the loader again.
        return nullptr;
    }
    // Stores the name as requested, without any extension the loader added.
    asset->path = path;
    s.cache.emplace(std::move(key), asset);
    return asset;
}

void add(const std::string& type, const std::string& path, std::shared_ptr<Asset> asset) {
    if (asset) asset->path = path;
    state().cache[{type, path}] = std::move(asset);
}

// Also forgets assets put in by add, which no loader may be able to recreate. Assets still
// referenced elsewhere stay alive.
void clearCache() { state().cache.clear(); }

const std::string& root() { return state().root; }
void setRoot(std::string dir) { state().root = std::move(dir); }

std::string file(std::string_view relative) {
    const std::string& r = state().root;
    if (r.empty()) return std::string(relative);
    return r + "/" + std::string(relative);
}

}  // namespace engine::assets
