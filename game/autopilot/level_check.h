#pragma once
// The level check: every level of every mode (or of one) played with the
// autopilot through the menu's keys and the real scene loads, one line per
// level: MODE LEVEL won|lost STARS TIME_LEFT CASH, with the reason after a
// lost one, then "N of M won".

#include <cstdio>
#include <functional>
#include <span>
#include <string>

namespace game {

struct LevelOutcome {
    std::string mode;  // chase, drift, freeride, destruction
    int level = 0;
    bool won = false;
    int stars = 0;
    float timeLeft = 0;
    int cash = 0;     // what the level paid
    std::string why;  // why it was lost
};

std::string formatOutcome(const LevelOutcome& outcome);

// A mode as the check plays it: its name, its "ModeDB" value, how many levels
// it has and the build index of its scene.
struct ModeRow {
    const char* name;
    int gameMode;
    int levels;
    int scene;
};
// The four modes in the check's order: chase, drift, freeride, destruction.
std::span<const ModeRow> allModes();
// Null for a name other than those four.
const ModeRow* findMode(const std::string& name);

inline constexpr double kFreeRideSeconds = 60;  // a free ride level never ends: the check drives it this long

class GameManagerzz;

// Writes what the menu writes for `level` of `mode` and loads the level's
// scene in the background, running frames until the level has started. Null
// when it did not, with the reason in `why`.
GameManagerzz* startLevel(const ModeRow& mode, int level, const std::function<void()>& frame, std::string* why);

// Plays one level from whatever scene is active: writes what the menu writes,
// loads the level's scene and runs frames until the level is won and paid,
// lost, or past its time (free ride: for `freeRideSeconds`), or past
// `maxSeconds` of game time when that is above 0.
LevelOutcome playLevel(const ModeRow& mode, int level, float frameDt, const std::function<void()>& frame,
                       double freeRideSeconds = kFreeRideSeconds, double maxSeconds = 0);

struct LevelCheckResult {
    int won = 0;
    int played = 0;
};

// `mode` empty plays all 54 levels; `onlyLevel` above 0 plays that level of each mode alone; `levelSeconds` above 0
// ends each level after that much game time. `frame` runs one frame of `frameDt` seconds. The build list must be set
// and an autopilot must be driving.
LevelCheckResult checkLevels(const std::string& mode, float frameDt, const std::function<void()>& frame, std::FILE* out,
                             int onlyLevel = 0, double levelSeconds = 0);

}  // namespace game
