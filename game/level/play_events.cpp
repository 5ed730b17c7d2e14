/*
 * Builds analytics event names from the saved mode and level and sends them. send() reads both
 * from the prefs at the moment of the call, so they must be stored before it.
 */
#include "game/level/play_events.h"

#include "engine/platform/analytics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/game_mode.h"

namespace game::play_events {

std::string name(int gameMode, const char* moment, int level) {
    static constexpr const char* kPrefixes[] = {"A_ChaseMode_", "B_DriftMode_", "C_FreeMode_", "D_DestructionMode_"};
    // Keeps the index inside kPrefixes, whose order must follow the mode numbers.
    if (gameMode < mode::kCopChase || gameMode > mode::kDestruction) return {};
    return std::string(kPrefixes[gameMode]) + moment + "_" + std::to_string(level);
}

void send(const char* moment) {
    if (engine::platform::kind() != engine::PlatformKind::Android) return;
    int gameMode = engine::Prefs::getInt(keys::ModeDB);
    const char* levelKey = levelKeyOf(gameMode);
    if (!levelKey) return;
    CustomAnalytics::eventMessage(name(gameMode, moment, engine::Prefs::getInt(levelKey)));
}

void sendLevelProgress(const char* event) {
    // A saved level 3 sends "level_start2" with level_index 2.
    int index = engine::Prefs::getInt(keys::LevelSelDB) - 1;
    engine::analytics::customEvent(event + std::to_string(index), {{"level_index", index}});
}

}  // namespace game::play_events
