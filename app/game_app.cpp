#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/asset_root.h"
#include "app/cash_journal.h"
#include "app/game_session.h"
#include "app/notification_list.h"
#include "app/reminder_delivery.h"
#include "engine/core/asset.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/scenario/runner.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/career.h"
#include "game/autopilot/level_check.h"
#include "game/autopilot/soak.h"
#include "game/replay/hash_trace.h"
#include "game/services/PlatformServices.h"
#include "game/state/game_mode.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }

int runScript(engine::Runtime& rt, const Options& o) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: error: cannot read the scenario\n", o.script.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto script = engine::scenario::parse(text.str(), o.script);
    if (o.startScene && !rt.loadSceneNow(*o.startScene)) {
        std::fprintf(stderr, "pursuit: --scene %d did not load: %s\n", *o.startScene, rt.lastLoadError().c_str());
        return 1;
    }
    engine::scenario::RunResult result = engine::scenario::ScenarioRunner(rt, o.frameDeltaTime).run(script);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    std::printf("%s: passed, %d commands\n", o.script.c_str(), result.commandsRun);
    return 0;
}

// One frame of the game. With --report-frames each frame saves its number
// (and a key of its own among 64 that rotate) before the frame's end commits
// it, and says so once the frame is over: a test that kills the game knows
// which frames the store must still hold.
class FrameStepper {
public:
    FrameStepper(engine::Runtime& rt, const Options& o) : rt_(rt), dt_(o.frameDeltaTime), report_(o.reportFrames) {
        if (report_) journal_ = std::make_unique<CashJournal>();
    }
    // A frame of the fixed frame time (headless runs).
    void operator()() { (*this)(dt_); }
    void operator()(float dt) {
        if (report_) {
            engine::Prefs::setInt("DebugFrame", frame_);
            engine::Prefs::setInt("DebugFrame." + std::to_string(frame_ % 64), frame_);
        }
        rt_.frame(dt);
        if (report_) {
            std::printf("frame %d scene %d\n", frame_, engine::SceneManager::activeBuildIndex());
            journal_->print(stdout);
            std::fflush(stdout);
        }
        ++frame_;
    }

private:
    engine::Runtime& rt_;
    float dt_;
    bool report_;
    std::unique_ptr<CashJournal> journal_;
    int frame_ = 1;
};

double wallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shortest time between frame starts of a window run: the frame-rate cap
// (the command line's, else the game's option), and the display's rate when
// showing a frame does not wait for it (a driver that refuses vsync).
double framePeriod(const Options& o, const engine::render::Surface* surface) {
    const int cap = o.fpsCap ? *o.fpsCap : engine::quality::frameRateCap();
    double period = cap > 0 ? 1.0 / cap : 0;
    if (surface && !surface->swapWaitsForDisplay()) {
        const int hz = surface->refreshRate();
        period = std::max(period, 1.0 / (hz > 0 ? hz : 60));
    }
    return period;
}

// The game itself: the start-up scene, then frames until the game quits, a
// signal arrives or --quit-after has passed. In a window each frame advances
// the game by the real time since the last; headless, by the fixed frame time
// (at that pace), so that a run is the same on any machine.
int runLoop(engine::Runtime& rt, const Options& o) {
    if (!rt.loadSceneNow(o.startScene.value_or(0))) return 1;  // the runtime has logged why
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    const bool realTime = !o.headless;
    auto* renderer = rt.subsystem<engine::render::Renderer>();
    const engine::render::Surface* surface = renderer ? &renderer->surface() : nullptr;
    if (realTime && surface && !surface->swapWaitsForDisplay())
        engine::log::info("window: the driver does not wait for the display; frames are paced at " +
                          std::to_string(surface->refreshRate() > 0 ? surface->refreshRate() : 60) + " a second");
    engine::FrameClock clock;
    double played = 0;
    FrameStepper frame(rt, o);
    while (!rt.quitRequested() && !g_stopRequested && !(o.quitAfter && played + 1e-6 >= *o.quitAfter)) {
        clock.setMinPeriod(realTime ? framePeriod(o, surface) : o.frameDeltaTime);
        const double wait = clock.nextFrameAt() - wallClock();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        const float step = clock.beginFrame(wallClock());
        frame(realTime ? step : o.frameDeltaTime);
        clock.endFrame(wallClock());
        played += rt.timeState().unscaledDeltaTime;
    }
    if (realTime) {
        char line[160];
        std::snprintf(line, sizeof line, "time: %d frames, %.2f s of game time in %.2f s", clock.frames(),
                      clock.gameSeconds(), clock.wallSeconds());
        engine::log::info(line);
    }
    return 0;
}

// The autopilot's long runs start in the menu (it applies the first-run
// settings) and then play as fast as the machine goes; `play` gets the frame
// to run. Returns `play`'s exit status.
int playFromMenu(engine::Runtime& rt, const Options& o, const std::function<int(const std::function<void()>&)>& play) {
    if (engine::SceneManager::buildEntry(game::scene_index::kMenu) && !rt.loadSceneNow(game::scene_index::kMenu))
        return 1;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    FrameStepper step(rt, o);
    const std::function<void()> frame = [&] {
        if (g_stopRequested) std::exit(130);
        step();
    };
    for (int i = 0; i < 30; ++i) frame();
    return play(frame);
}

// The level check: every level with the autopilot.
int runLevelCheck(engine::Runtime& rt, const Options& o) {
    return playFromMenu(rt, o, [&](const std::function<void()>& frame) {
        bool allWon = true;
        // Each time over from the same generator, so that the levels get the same seeds.
        const engine::Random::State seed = engine::Random::state();
        for (int i = 0; i < o.checkRepeat; ++i) {
            engine::Random::setState(seed);
            game::LevelCheckResult result =
                game::checkLevels(o.checkMode, o.frameDeltaTime, frame, stdout, o.checkLevel, o.levelSeconds);
            allWon = allWon && result.won == result.played;
        }
        return allWon ? 0 : 1;
    });
}

// The career: the autopilot plays the game as a player does, until stopped
// or for --career N levels.
int runCareer(engine::Runtime& rt, const Options& o) {
    return playFromMenu(rt, o, [&](const std::function<void()>& frame) {
        game::career::Options options;
        options.levels = o.careerLevels;
        options.frameDt = o.frameDeltaTime;
        game::career::play(options, frame, stdout);
        return 0;
    });
}

// The soak: each mode in turn for its stretch of game time; passes when every
// mode stayed flat.
int runSoak(engine::Runtime& rt, const Options& o) {
    return playFromMenu(rt, o, [&](const std::function<void()>& frame) {
        game::soak::Options options;
        options.minutes = o.soakMinutes;
        options.frameDt = o.frameDeltaTime;
        int failed = 0;
        for (const game::ModeRow& mode : game::allModes()) {
            if (!o.soakMode.empty() && o.soakMode != mode.name) continue;
            if (!game::soak::run(mode.name, options, frame, stdout).verdict.passed()) ++failed;
        }
        return failed == 0 ? 0 : 1;
    });
}

}  // namespace

int runGame(const Options& o) {
    applyDeviceOptions(o);
    AssetRoot root = findAssetRoot(o.assetsDir);
    if (!root.error.empty()) {
        std::fprintf(stderr, "pursuit: %s\n", root.error.c_str());
        return 1;
    }
    engine::assets::setRoot(root.path);

    // The reminders of a player who never played are none: nothing is created for them.
    if (o.deliverReminders)
        return deliverReminders(
            o.dataDir.empty() ? engine::defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : o.dataDir);

    // The level check and the soak play on a save of their own unless told where.
    const bool freshSave = (o.checkLevels || o.soak || o.career) && o.dataDir.empty();
    engine::DataDir data = freshSave ? engine::DataDir{} : engine::prepareDataDir(o.dataDir);
    if (!freshSave && !data.ok()) {
        std::fprintf(stderr, "pursuit: %s\n", data.error.c_str());
        if (!o.dataDir.empty()) return 1;
        std::fprintf(stderr, "pursuit: this run keeps no progress\n");
        data.path.clear();
    }

    if (o.notifications) return printNotifications(data.path);

    GameSession session(o, data.path);
    if (!session.error().empty()) {
        std::fprintf(stderr, "pursuit: %s\n", session.error().c_str());
        return 1;
    }
    engine::Runtime& rt = session.runtime();
    game::PlatformServices& services = session.services();

    namespace platform = engine::platform;
    engine::log::info("pursuit: platform " + std::string(platform::kindName(platform::kind())) + ", memory " +
                      std::to_string(platform::systemMemoryMB()) + " MB, language " + platform::systemLanguage() +
                      ", seed " + std::to_string(session.seed()) + ", data " +
                      (data.path.empty() ? "not kept" : data.path) + ", assets " + root.path);

    const bool scripted = !o.script.empty();
    platform::setExitHandler([&rt, &services, scripted](int status) {
        if (scripted) {
            // A scenario goes on to check what the game did before it asked to end.
            engine::log::info("process exit requested with status " + std::to_string(status));
            rt.requestQuit();
            return;
        }
        rt.shutdown();
        services.stop();
        std::fflush(nullptr);
        std::exit(status);
    });
    if (o.traceHash > 0) rt.addSubsystem<game::replay::HashTrace>(o.traceHash, stdout);
    if (o.autoplay || o.checkLevels || o.soak || o.career) {
        game::Autopilot* pilot = game::Autopilot::create();
        pilot->traceEvery = o.traceAutopilot;
        pilot->traceShots = o.traceShots;
    }
    int status = scripted        ? runScript(rt, o)
                 : o.checkLevels ? runLevelCheck(rt, o)
                 : o.soak        ? runSoak(rt, o)
                 : o.career      ? runCareer(rt, o)
                                 : runLoop(rt, o);
    platform::setExitHandler(nullptr);
    return status;
}

}  // namespace app
