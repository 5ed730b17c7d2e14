#include "game/autopilot/level_check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/autopilot/Autopilot.h"
#include "game/level/GameManagerzz.h"
#include "game/level/results.h"
#include "game/state/game_mode.h"

namespace game {
namespace {

using engine::Prefs;

constexpr ModeRow kModes[] = {
    {"chase", mode::kCopChase, 20, scene_index::kRoads},
    {"drift", mode::kDrift, 20, scene_index::kRoads},
    {"freeride", mode::kFreeRide, 4, scene_index::kRoads},
    {"destruction", mode::kDestruction, 10, scene_index::kCity},
};

constexpr double kPaidAfter = 4.0;  // a won chase pays 3.5 s after the win
constexpr double kGrace = 5;        // game seconds past the time limit before giving up
constexpr int kStartFrames = 10;    // frames a loaded level may take to start

// Frames of the game until `done`, at most `limit` of them; false when the limit came first.
bool runUntil(const std::function<void()>& frame, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        frame();
    }
    // The last frame may have met the condition, and the loop has not asked since.
    return done();
}

}  // namespace

std::span<const ModeRow> allModes() { return kModes; }

const ModeRow* findMode(const std::string& name) {
    for (const ModeRow& row : kModes)
        if (name == row.name) return &row;
    return nullptr;
}

GameManagerzz* startLevel(const ModeRow& row, int level, const std::function<void()>& frame, std::string* why) {
    if (!engine::SceneManager::buildEntry(row.scene)) {
        *why = "no scene " + std::to_string(row.scene) + " in the build list";
        return nullptr;
    }
    // What the menu writes before it loads a level: mode, level, car (car 0 is always owned).
    Prefs::setInt(keys::ModeDB, row.gameMode);
    Prefs::setInt(levelKeyOf(row.gameMode), level);
    Prefs::setInt(keys::CarSelDB, 0);
    if (row.gameMode == mode::kDestruction) {
        Prefs::setInt(keys::CarPhyDB, 0);
        Prefs::setInt(keys::SeasonDB, 0);
    }
    // Loaded at the start of the next frame, as the menu's load ends: not in the
    // background, where the frames the old level runs meanwhile would depend on
    // how fast the machine reads the scene and so change every later step.
    engine::SceneManager::loadScene(row.scene);
    GameManagerzz* gm = nullptr;
    for (int i = 0; i < kStartFrames; ++i) {
        frame();
        if (engine::SceneManager::activeBuildIndex() != row.scene) continue;
        gm = engine::findObjectOfType<GameManagerzz>();
        if (gm && gm->started()) return gm;
        if (!gm) break;
    }
    *why = gm ? "the level did not start" : "the scene has no level controller";
    return nullptr;
}

LevelOutcome playLevel(const ModeRow& row, int level, float dt, const std::function<void()>& frame,
                       double freeRideSeconds, double maxSeconds) {
    LevelOutcome out;
    out.mode = row.name;
    out.level = level;
    const int cashBefore = Prefs::getInt(keys::CashDB);
    GameManagerzz* gm = startLevel(row, level, frame, &out.why);
    if (!gm) return out;
    auto* pilot = engine::findObjectOfType<Autopilot>();
    const engine::Ref<GameManagerzz> controller(gm);
    const double start = engine::Time::timeAsDouble();
    const bool freeRide = row.gameMode == mode::kFreeRide;
    double limit = freeRide ? freeRideSeconds : gm->Maxtimer + kGrace;
    if (maxSeconds > 0) limit = std::min(limit, maxSeconds);
    // Frames are bounded too: a clock stopped for good (a dialog nobody answers) ends the level.
    const int frameLimit = static_cast<int>(std::ceil((limit + kPaidAfter) / dt * 1.5)) + 600;
    double wonAt = -1;
    runUntil(
        frame,
        [&] {
            GameManagerzz* g = controller.get();
            if (!g) return true;
            double now = engine::Time::timeAsDouble();
            if (g->LevelClear && !g->MissionFailed && wonAt < 0) {
                wonAt = now;
                out.won = true;
                out.timeLeft = g->timer;
                out.stars = results::stars(g->timer, g->Maxtimer, g->Halftimer, g->ThirdfHalftimer);
            }
            if (wonAt >= 0) return now - wonAt >= kPaidAfter;
            return g->MissionFailed || now - start >= limit;
        },
        frameLimit);
    out.cash = Prefs::getInt(keys::CashDB) - cashBefore;
    GameManagerzz* g = controller.get();
    const std::string trouble = pilot ? pilot->trouble : "no autopilot";
    if (freeRide) {
        // Free ride never ends: it counts as won when nothing went wrong in its time.
        bool drove = g && g->PlayerCar.get();
        out.won = drove && trouble.empty() && (!pilot || pilot->stuckTime < freeRideSeconds / 3);
        out.timeLeft = 0;
        if (!out.won) out.why = !drove ? "no car placed" : !trouble.empty() ? trouble : "stuck";
        return out;
    }
    if (!out.won) {
        out.timeLeft = g ? g->timer : 0;
        if (!g || !g->PlayerCar.get())
            out.why = "no car placed";
        else if (!trouble.empty())
            out.why = trouble;
        else if (g->MissionFailed)
            out.why = "time ran out";
        else
            out.why = "the level did not end";
    }
    return out;
}

std::string formatOutcome(const LevelOutcome& o) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", o.timeLeft);
    std::string line = o.mode + " " + std::to_string(o.level) + (o.won ? " won " : " lost ") + std::to_string(o.stars) +
                       " " + time + " " + std::to_string(o.cash);
    // The reason goes last because it may hold spaces, as in "drift 7 lost 0 12.3 0 time ran out".
    if (!o.won && !o.why.empty()) line += " " + o.why;
    return line;
}

LevelCheckResult checkLevels(const std::string& mode, float frameDt, const std::function<void()>& frame, std::FILE* out,
                             int onlyLevel, double levelSeconds) {
    LevelCheckResult result;
    // Each level draws from a generator seeded for it alone (from the run's
    // seed), so that how a level plays does not depend on which were played before.
    const uint64_t seed = engine::Random::next();
    for (const ModeRow& row : kModes) {
        if (!mode.empty() && mode != row.name) continue;
        for (int level = 1; level <= row.levels; ++level) {
            if (onlyLevel > 0 && level != onlyLevel) continue;
            engine::Random::seed(seed + static_cast<uint64_t>(row.gameMode * 100 + level));
            LevelOutcome o = playLevel(row, level, frameDt, frame, kFreeRideSeconds, levelSeconds);
            ++result.played;
            if (o.won) ++result.won;
            std::fprintf(out, "%s\n", formatOutcome(o).c_str());
            std::fflush(out);
        }
    }
    std::fprintf(out, "%d of %d won\n", result.won, result.played);
    std::fflush(out);
    return result;
}

}  // namespace game
