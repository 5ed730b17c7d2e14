#pragma once
// The level check: every level of every mode (or of one) played with the
// autopilot through the menu's keys and the real scene loads, one line per
// level: MODE LEVEL won|lost STARS TIME_LEFT CASH, with the reason after a
// lost one, then "N of M won".

#include <cstdio>
#include <functional>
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

struct LevelCheckResult {
    int won = 0;
    int played = 0;
};

// `mode` empty plays all 54 levels. `frame` runs one frame of `frameDt`
// seconds. The build list must be set and an autopilot must be driving.
LevelCheckResult checkLevels(const std::string& mode, float frameDt, const std::function<void()>& frame,
                             std::FILE* out);

}  // namespace game
