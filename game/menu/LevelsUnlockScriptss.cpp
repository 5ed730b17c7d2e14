#include "game/menu/LevelsUnlockScriptss.h"

#include "engine/prefs/prefs.h"
#include "game/menu/numbered_fields.h"
#include "game/menu/object_switch.h"
#include "game/state/keys.h"

namespace game {
namespace {

// Level n + 2 of a mode is open only while its key holds exactly 1. Read every
// frame, so an unlock shows at once.
template <size_t N>
void refreshLocks(const std::array<engine::ObjectRef, N>& locks, const char* unlockPrefix) {
    for (size_t i = 0; i < N; ++i)
        setActive(locks[i], engine::Prefs::getInt(keys::unlockKey(unlockPrefix, static_cast<int>(i) + 2)) != 1);
}

}  // namespace

void LevelsUnlockScriptss::lateUpdate() {
    refreshLocks(LevelLock_, keys::UnlockedLevel);
    refreshLocks(DesLevelLock_, keys::DesUnlockedLevel);
    refreshLocks(DriftingLevelLock_, keys::DriftUnlockedLevel);
}

PURSUIT_COMPONENT(LevelsUnlockScriptss) {
    numberedFields(t, "LevelLock_", 2, &LevelsUnlockScriptss::LevelLock_);
    numberedFields(t, "DesLevelLock_", 2, &LevelsUnlockScriptss::DesLevelLock_);
    numberedFields(t, "DriftingLevelLock_", 2, &LevelsUnlockScriptss::DriftingLevelLock_);
}

}  // namespace game
