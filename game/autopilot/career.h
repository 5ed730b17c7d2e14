#pragma once
// The career: the autopilot plays the game as a player does, day after day.
// Each visit to the menu comes a day after the last (the daily reward dialog
// opens again and is claimed), buys the cheapest car the cash affords in the
// garage, then plays a level: the furthest open level of each mode in turn
// (chase, drift, destruction, free ride for a short drive), back to the menu
// after each. A line per thing done: "career: ...".

#include <cstdio>
#include <functional>

namespace game::career {

struct Options {
    int levels = 0;  // levels to play; 0: until the process is stopped
    float frameDt = 1.0f / 60.0f;
    double freeRideSeconds = 15;
};

// `frame` runs one frame. Returns the levels played.
int play(const Options& options, const std::function<void()>& frame, std::FILE* out);

}  // namespace game::career
