/*
 * Writes one info line to the log on each call.
 */
#include "game/services/LeaderboardManager.h"

#include "engine/core/log.h"

namespace game {

void LeaderboardManager::AuthenticateToGameCenter() { engine::log::info("Authenicate Call"); }

}  // namespace game
