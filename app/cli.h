#pragma once
// The command line of `pursuit`. Each option is one row of the table in
// cli.cpp: its name, the name of its value, its help line and how it sets
// Options.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool notifications = false;  // list the scheduled notifications and exit
    bool fullscreen = false;
    bool gles = false;                           // draw through OpenGL ES 3.0, as on phones
    int screenWidth = 1280, screenHeight = 720;  // the window's first size, or the offscreen picture
    bool screenGiven = false;                    // --screen was given: it wins over the remembered size
    bool drawEveryFrame = false;                 // headless: draw every frame offscreen (benchmarks)
    std::string script;
    std::optional<engine::PlatformKind> platform;
    std::optional<int> memoryMB;
    bool offline = false;           // a device with no internet connection
    bool deliverReminders = false;  // show the return reminders that are due and exit
    std::optional<std::string> language;
    std::string dataDir;
    std::string assetsDir;
    std::optional<uint64_t> seed;
    float frameDeltaTime = 1.0f / 60.0f;
    std::optional<float> quitAfter;  // seconds of frame time
    std::optional<int> fpsCap;       // a window's frames a second at most (0: the display's rate)
    bool autoplay = false;           // the autopilot drives the player's car
    // Play every level with the autopilot and print the table; checkMode is
    // one of chase, drift, freeride, destruction, or empty for all of them.
    bool checkLevels = false;
    std::string checkMode;
    // Play each mode (or soakMode: chase, drift, freeride, destruction) for
    // soakMinutes of game time with the autopilot and judge whether object
    // counts, memory and frame cost stay flat.
    bool soak = false;
    // The autopilot plays the game as a player does (game/autopilot/career.h),
    // careerLevels levels or, at 0, until stopped.
    bool career = false;
    int careerLevels = 0;
    std::string soakMode;
    double soakMinutes = 30;
    int checkLevel = 0;        // with checkLevels: only this level of each mode (0: all)
    float traceHash = 0;       // seconds of game time between state hash lines (0: none)
    int checkRepeat = 1;       // with checkLevels: how many times over the check is played
    double levelSeconds = 0;   // with checkLevels: game seconds after which a level is ended (0: its own time)
    float traceAutopilot = 0;  // seconds between the autopilot's log lines (0: none)
    std::string traceShots;    // with traceAutopilot: a screenshot per line, into this folder
    // After each frame's commit, print the frame number (it is saved too).
    bool reportFrames = false;
    std::optional<int> startScene;  // build index to start at instead of the start-up scene
};

struct [[nodiscard]] CommandLine {
    Options options;
    std::string error;  // what is wrong; empty when the line was understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string usage();

}  // namespace app
