// The level buttons of MainMenu.

#include <string>

#include "engine/prefs/prefs.h"
#include "game/menu/MainMenu.h"
#include "game/state/keys.h"

namespace game {

using engine::Prefs;
using M = MainMenu;

namespace {

// Level 1 of every mode is always open; level N >= 2 only while its key holds exactly 1.
bool levelLocked(const char* unlockPrefix, int level) {
    return level >= 2 && Prefs::getInt(keys::unlockKey(unlockPrefix, level)) != 1;
}

}  // namespace

// A press on a locked level only clicks; an open level is recorded and the road tracks load.
void MainMenu::loadingLevelClick(bool locked, const char* levelKey, int level) {
    if (!locked) {
        LevelCounter = level;
        setPanels({&M::SelectCarPanel}, {&M::Menu, &M::OptionMenu, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
                                         &M::DestructionLevelSelectionPanel});
        setPanels({&M::LoadingPanel}, {});
        Prefs::setInt(levelKey, level);
        startRoutine(Load());
        startRoutine(LoadNewScene());
    }
    clickSound();
}

void MainMenu::chaseLevelClick(int level) {
    loadingLevelClick(levelLocked(keys::UnlockedLevel, level), keys::LevelSelDB, level);
}

void MainMenu::driftLevelClick(int level) {
    loadingLevelClick(levelLocked(keys::DriftUnlockedLevel, level), keys::DriftLevelSelDB, level);
}

void MainMenu::extraDriftLevelClick(int level) { loadingLevelClick(false, keys::DriftLevelSelDB, level); }

void MainMenu::freeRideLevelClick(int level) { loadingLevelClick(false, keys::FreeRideLevelSelDB, level); }

// A destruction level leads on to the handling choice; the map choice loads the city.
void MainMenu::destructionLevelClick(int level) {
    if (!levelLocked(keys::DesUnlockedLevel, level)) {
        DestructionLevelCounter = level;
        setPanels({&M::DestructionPhysicsPanel},
                  {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
                   &M::DestructionLevelSelectionPanel, &M::DestructionMapPanel});
        Prefs::setInt(keys::DesLevelSelDB, level);
    }
    clickSound();
}

}  // namespace game
