#pragma once
// The level's moments as analytics events. Play events are named by mode and
// moment and carry the level number as saved ("A_ChaseMode_start_3"); the
// cop chase level-progress events carry the level number less one.

#include <string>

namespace game::play_events {

// The play event name of `moment` ("start", "clear", "Pause" ...) for a mode
// and level; empty for a mode outside 0..3.
std::string name(int gameMode, const char* moment, int level);

// Sends the play event of `moment` for the saved mode and level; Android only.
void send(const char* moment);

// Sends "level_start", "level_complete" or "level_failed" with the saved cop
// chase level less one, as the name's suffix and as "level_index".
void sendLevelProgress(const char* event);

}  // namespace game::play_events
