#pragma once
// The soak: one mode played by the autopilot for a long stretch of game time
// (30 minutes by default), a few of its levels in turn with a stay in the
// menu between them, as a player who keeps playing would. Once a second of
// game time it notes the number of objects, pending named calls and routines,
// the resident memory and what a frame costs; at the end it judges whether any
// of them grew, and prints that judgement.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace game::soak {

// One second of game time.
struct Sample {
    double time = 0;      // game seconds since the soak began
    bool inPlay = false;  // the menu is up, or the level has started (not still loading)
    size_t objects = 0, invokes = 0, routines = 0;
    double residentMB = 0;  // 0: not known here
    double frameMs = 0;     // median main-thread CPU time of this second's frames
};

// One stay in a scene: level N played, or the menu (level 0) between levels.
struct Visit {
    int level = 0;
    std::vector<Sample> samples;
};

struct Verdict {
    std::vector<std::string> faults;  // what grew (or kept the soak from running), one line each
    std::string summary;              // the figures that were compared, one line each
    bool passed() const { return faults.empty(); }
};

// Compares the counts at the start of each visit with those of the first visit
// of the same scene (of the menu: its first after a level), the counts and frame cost late in long visits with those
// early in them, frame cost across visits of one level, and the resident memory
// in the menu once every level of the turn has been loaded with its last value.
Verdict judge(const std::vector<Visit>& visits);

struct Options {
    double minutes = 30;           // game time to play, menu stays and loads included
    double menuSeconds = 3;        // each stay in the menu
    double freeRideSeconds = 300;  // each free ride level, which never ends by itself
    float frameDt = 1.0f / 60;
};

struct Result {
    std::vector<Visit> visits;
    Verdict verdict;
};

// The levels a soak of a mode with `levels` levels plays in turn: the first,
// the middle and the last one (all four of free ride).
std::vector<int> levelsInTurn(int levels);

// Plays `mode` (chase, drift, freeride or destruction) from whatever scene is
// up. `frame` runs one frame; the build list must be set and an autopilot must
// be driving. A line goes to `out` each game minute and for the verdict.
Result run(const std::string& mode, const Options& options, const std::function<void()>& frame, std::FILE* out);

// The resident memory of this process in MB (Linux); 0 where it cannot be read.
double residentMB();

}  // namespace game::soak
