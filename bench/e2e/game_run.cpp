/*
 * Sets up the game inside the benchmark process and checks beforehand that a scene is there to
 * measure. A level benchmark calls skipMissingScene, then builds a GameRun, checks error(), opens
 * the menu and starts a level; after that each frame() advances the session by one kFrame step.
 * The asset root is global, so missingScene and the GameRun constructor both set it before they
 * need a file.
 */
#include "bench/e2e/game_run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/asset_root.h"
#include "app/game_session.h"
#include "bench/figures.h"
#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/level_check.h"
#include "game/state/game_mode.h"
#include "game/state/keys.h"

namespace bench::game_run {
namespace {

bool useGameAssets(std::string* error) {
    app::AssetRoot root = app::findAssetRoot("");
    if (!root.error.empty()) return *error = root.error, false;
    engine::assets::setRoot(root.path);
    return true;
}

}  // namespace

std::string missingScene(int index) {
    std::string error;
    const std::string scene = "scene " + std::to_string(index);
    if (!useGameAssets(&error)) return scene + ": " + error;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions off, a failed parse gives a discarded value, which is not an object, so
        // the checks below can report an unreadable file as text.
        return nlohmann::json::parse(text.str(), nullptr, false);
    };
    const nlohmann::json list = read(engine::assets::file("scenes/build.json"));
    // A negative index becomes a huge size_t here and is refused like one past the end.
    if (!list.is_object() || !list["scenes"].is_array() || list["scenes"].size() <= static_cast<size_t>(index))
        return scene + ": the build list has no such entry";
    const nlohmann::json& entry = list["scenes"][static_cast<size_t>(index)];
    const nlohmann::json doc = read(engine::assets::file("scenes/" + entry.value("file", std::string())));
    if (!doc.is_object() || !doc["objects"].is_array()) return scene + ": its file does not read";
    // Stand-in scenes say so in the name of their world's root.
    for (const nlohmann::json& root : doc["objects"])
        if (root.is_object() && root.value("name", std::string()).starts_with("PLACEHOLDER"))
            return scene + ": it is still a placeholder";
    return "";
}

bool skipMissingScene(benchmark::State& state, int scene, const std::vector<std::string>& figures) {
    const std::string missing = missingScene(scene);
    if (missing.empty()) return false;
    for (const std::string& name : figures) bench::waiting(name, missing);
    // The library expects a benchmark's loop to run to its end, even with nothing to measure.
    for (auto _ : state) {
    }
    return true;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pursuit-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

GameRun::GameRun(const RunOptions& o) : options_(o) {
    // Without assets session_ stays null, so callers must check error() before they call
    // runtime(), frame() or the level methods.
    if (!useGameAssets(&error_)) return;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.drawEveryFrame = o.drawEveryFrame;
    options.screenWidth = o.width;
    options.screenHeight = o.height;
    session_ = std::make_unique<app::GameSession>(options, o.dataDir);
    error_ = session_->error();
    if (error_.empty()) game::Autopilot::create();
}

// Defined here because the header only declares GameSession, and unique_ptr needs the complete
// type to delete it.
GameRun::~GameRun() = default;

engine::Runtime& GameRun::runtime() { return session_->runtime(); }

void GameRun::frame() { runtime().frame(kFrame); }

bool GameRun::openMenu() {
    if (!runtime().loadSceneNow(game::scene_index::kMenu)) return false;
    for (int i = 0; i < 30; ++i) frame();
    return true;
}

bool GameRun::startLevel(const std::string& mode, int level, double* loadMs, std::string* why) {
    const game::ModeRow* row = game::findMode(mode);
    // An unknown mode writes through `why` unchecked, so it must not be null; `loadMs` may be.
    if (!row) return *why = "no mode " + mode, false;
    namespace keys = game::keys;
    for (const char* seen : {keys::TutDB, keys::DriftTutDB, keys::DesTutDB}) engine::Prefs::setInt(seen, 1);
    engine::Prefs::setInt(keys::GraphicSet, options_.graphicsLevel);
    const auto start = std::chrono::steady_clock::now();
    // Frames stepped through this callback count towards `loadMs`, which is written only when the
    // level has started.
    if (!game::startLevel(
            *row, level, [this] { frame(); }, why))
        return false;
    if (loadMs) *loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace bench::game_run
