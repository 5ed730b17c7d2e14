#pragma once
// The preference keys: the game's whole save format. Each constant is spelled
// exactly as its key (a space becomes an underscore in the constant's name
// only). Keys never change: saved games rely on them.

#include <string>

namespace game::keys {

// Selection (menu to gameplay).
inline constexpr const char* ModeDB = "ModeDB";
// The four level keys belong to modes 0 to 3 in this order; levelKeyOf in game_mode.h picks
// between them, so each mode remembers its own level.
inline constexpr const char* LevelSelDB = "LevelSelDB";
inline constexpr const char* DriftLevelSelDB = "DriftLevelSelDB";
inline constexpr const char* FreeRideLevelSelDB = "FreeRideLevelSelDB";
inline constexpr const char* DesLevelSelDB = "DesLevelSelDB";
inline constexpr const char* CarSelDB = "CarSelDB";
inline constexpr const char* CarPhyDB = "CarPhyDB";
inline constexpr const char* SeasonDB = "SeasonDB";

// Progress.
inline constexpr const char* TutDB = "TutDB";
inline constexpr const char* DriftTutDB = "DriftTutDB";
inline constexpr const char* DesTutDB = "DesTutDB";
inline constexpr const char* AchA = "AchA";
inline constexpr const char* AchB = "AchB";
inline constexpr const char* AchC = "AchC";
inline constexpr const char* Achive1DB = "Achive1DB";
inline constexpr const char* Achive2DB = "Achive2DB";
inline constexpr const char* Achive3DB = "Achive3DB";
inline constexpr const char* RateusDB = "RateusDB";
// "UnlockedLevel2" .. "UnlockedLevel21", "DriftUnlockedLevel2" .. "DriftUnlockedLevel21",
// "DesUnlockedLevel2" .. "DesUnlockedLevel11": the prefix and the decimal level number.
inline constexpr const char* UnlockedLevel = "UnlockedLevel";
inline constexpr const char* DriftUnlockedLevel = "DriftUnlockedLevel";
inline constexpr const char* DesUnlockedLevel = "DesUnlockedLevel";
// Adds the number without padding or a range check: DriftUnlockedLevel and 12 give
// "DriftUnlockedLevel12". The prefix must not be null.
inline std::string unlockKey(const char* prefix, int level) { return prefix + std::to_string(level); }

// Economy.
inline constexpr const char* CashDB = "CashDB";
inline constexpr const char* CarTwoPurcahsed = "CarTwoPurcahsed";
inline constexpr const char* CarThreePurcahsed = "CarThreePurcahsed";
inline constexpr const char* CarFourPurcahsed = "CarFourPurcahsed";
inline constexpr const char* CarFivePurcahsed = "CarFivePurcahsed";
inline constexpr const char* CarSixPurcahsed = "CarSixPurcahsed";
inline constexpr const char* CarSevenPurcahsed = "CarSevenPurcahsed";
inline constexpr const char* CarEightPurcahsed = "CarEightPurcahsed";
// Ownership key of car 1..7 (car 0 has none: null).
inline const char* carOwnershipKey(int car) {
    static const char* const kKeys[] = {nullptr,          CarTwoPurcahsed, CarThreePurcahsed, CarFourPurcahsed,
                                        CarFivePurcahsed, CarSixPurcahsed, CarSevenPurcahsed, CarEightPurcahsed};
    return car >= 0 && car <= 7 ? kKeys[car] : nullptr;
}
inline constexpr const char* ClaimRewardDB = "ClaimRewardDB";
inline constexpr const char* FTime = "FTime";
inline constexpr const char* PlayDate = "PlayDate";
// Cash a won level has earned and the game has not paid yet (the chase's busted
// pause): written with the unlock, paid by the next start if the run ended first.
inline constexpr const char* PendingPayoutDB = "PendingPayoutDB";

// Per-level scratch.
inline constexpr const char* ScoreEarnedDB = "ScoreEarnedDB";
inline constexpr const char* ScoreDeductedDB = "ScoreDeductedDB";
inline constexpr const char* TotalCoinsDB = "TotalCoinsDB";
inline constexpr const char* DesScoreDB = "DesScoreDB";

// Settings.
inline constexpr const char* Sound_Status = "Sound Status";
inline constexpr const char* Vibration = "Vibration";
// The return reminders: "False" turns them off; anything else (a new save) leaves them on.
inline constexpr const char* Reminders = "Reminders";
inline constexpr const char* GraphicSet = "GraphicSet";
inline constexpr const char* GraphicDB = "GraphicDB";
inline constexpr const char* LanguageSet = "LanguageSet";
inline constexpr const char* ControlSelect = "ControlSelect";
inline constexpr const char* FisrtTimeConDB = "FisrtTimeConDB";
inline constexpr const char* SirenDB = "SirenDB";
inline constexpr const char* DriftMusicDB = "DriftMusicDB";
inline constexpr const char* PolicyCheckDB = "PolicyCheckDB";

// Requests to the advertising service and its own keys.
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* LvlFailedAdCallDB = "LvlFailedAdCallDB";
inline constexpr const char* LoadAdCallDB = "LoadAdCallDB";
inline constexpr const char* RewardAdCallDB = "RewardAdCallDB";
inline constexpr const char* PUSEDB = "PUSEDB";
inline constexpr const char* CompleteAdDB = "CompleteAdDB";
inline constexpr const char* FailedAdDB = "FailedAdDB";
inline constexpr const char* RewardWacthed = "RewardWacthed";
// Written by PlayservicesChecker at its start: 0 when the store app was found, 1 when it was not
// or the query failed.
inline constexpr const char* Pservices = "Pservices";
// The running number of takeScreenShot, raised by one after each press of its key.
inline constexpr const char* number = "number";

// Cutscenes. "IntroSeenDB" is 1 once the intro film has played before the
// first cop chase of a save; "CutsceneReturnDB" is 1 while a film opened from
// How to play runs, so that it ends in the menu.
inline constexpr const char* IntroSeenDB = "IntroSeenDB";
inline constexpr const char* CutsceneReturnDB = "CutsceneReturnDB";

}  // namespace game::keys
