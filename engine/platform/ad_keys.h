#pragma once
// The preference keys of the advertising service, spelled once for the engine
// side (the game keeps its own copy of the same names).

namespace engine::ad_keys {

// Requests, 1 while pending.
inline constexpr const char* LoadAdCallDB = "LoadAdCallDB";
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* LvlFailedAdCallDB = "LvlFailedAdCallDB";
inline constexpr const char* RewardAdCallDB = "RewardAdCallDB";
// Which full-screen source goes first next time, 0 or 1.
inline constexpr const char* PUSEDB = "PUSEDB";
inline constexpr const char* CompleteAdDB = "CompleteAdDB";
inline constexpr const char* FailedAdDB = "FailedAdDB";
// Outcome of the last rewarded video outside the menu: 1 earned, 2 not.
inline constexpr const char* RewardWacthed = "RewardWacthed";
// 0 when the app store is installed (full-screen ads allowed).
inline constexpr const char* Pservices = "Pservices";
inline constexpr const char* CashDB = "CashDB";

}  // namespace engine::ad_keys
