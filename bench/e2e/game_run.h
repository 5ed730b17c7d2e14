#pragma once
// The game as it runs headless, for the benchmarks of whole levels: the
// executable's own set-up (app::GameSession) on a scratch data directory and
// the game's assets, with the autopilot driving, as `pursuit --headless
// --autoplay` plays.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}
namespace app {
class GameSession;
}

namespace bench::game_run {

constexpr float kFrame = 1.0f / 60;

// Empty when build index `index` holds a real scene; otherwise what a figure
// of it waits for ("scene 3: it is still a placeholder").
std::string missingScene(int index);
// True when build index `scene` is not a real scene yet: then each of `figures`
// is printed as waiting for it, and the benchmark's own loop has run empty.
bool skipMissingScene(benchmark::State& state, int scene, const std::vector<std::string>& figures);

// A directory under /tmp, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct RunOptions {
    std::string dataDir;          // the save data and the navigation cache (empty: nothing kept)
    bool drawEveryFrame = false;  // draw every frame offscreen, at width x height
    int width = 1280, height = 720;
    int graphicsLevel = 0;  // "GraphicSet" for the levels started
};

class GameRun {
public:
    explicit GameRun(const RunOptions& options = {});
    ~GameRun();
    // Empty when the game is set up.
    const std::string& error() const { return error_; }
    engine::Runtime& runtime();
    void frame();

    // The menu, as the game opens it after its splash, with a few frames.
    bool openMenu();
    // Level `level` of `mode` (chase, drift, freeride, destruction) loaded as
    // the menu loads it, with its tutorial already seen; false (why) when it
    // did not start. `loadMs`: wall-clock time from the request to the start.
    bool startLevel(const std::string& mode, int level, double* loadMs, std::string* why);

private:
    RunOptions options_;
    std::unique_ptr<app::GameSession> session_;
    std::string error_;
};

}  // namespace bench::game_run
