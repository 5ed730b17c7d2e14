// The level controller's results: rating, pay, unlocking and the way on.

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/advertising.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/level/DriftController.h"
#include "game/level/GameManagerzz.h"
#include "game/level/level_helpers.h"
#include "game/level/play_events.h"
#include "game/level/results.h"
#include "game/services/iOSReviewRequest.h"
#include "game/state/game_mode.h"
#include "game/state/payouts.h"

namespace game {

using engine::Prefs;

namespace {

// What a level's result is called in the cash journal: "chase 3".
std::string levelName(const char* modeName, const char* levelKey) {
    // The level is read from the saved key when this is called, so the name has to be built before
    // Next raises that key; afterwards it would name the following level.
    return std::string(modeName) + " " + std::to_string(Prefs::getInt(levelKey));
}

// Each level has its own key, set to 1 and not cleared by the code here, so finishing an old level
// again writes the same value and locks nothing.
void unlock(const char* prefix, int level) { Prefs::setInt(keys::unlockKey(prefix, level), 1); }

}  // namespace

// Has to run once per finished level: the drift and destruction branches go straight to
// payouts::add, and a second call would run that again.
void GameManagerzz::completeLevel(int gameMode) {
    switch (gameMode) {
        case mode::kCopChase:
            CopChaseComplete();
            break;
        case mode::kDrift:
            DriftComplete();
            break;
        case mode::kDestruction:
            DestructionComplete();
            break;
        default:
            break;  // free ride never ends
    }
}

// Must come first in each completion, because the later steps read BounsScore. Destruction passes
// false as well, so it shares the chase badges and the chase bonus.
void GameManagerzz::rateLevel(bool drift) {
    const int stars = results::stars(timer, Maxtimer, Halftimer, ThirdfHalftimer);
    // With no stars the badges keep their present state and BounsScore keeps the value it had.
    if (stars == 0) return;
    BounsScore = results::bonus(stars, drift);
    const engine::ObjectRef lit[] = {drift ? DriftBadge_1 : ChaseBadge_1, drift ? DriftBadge_2 : ChaseBadge_2,
                                     drift ? DriftBadge_3 : ChaseBadge_3};
    const engine::ObjectRef dark[] = {drift ? DriftBadge_Dark_1 : ChaseBadge_Dark_1,
                                      drift ? DriftBadge_Dark_2 : ChaseBadge_Dark_2,
                                      drift ? DriftBadge_Dark_3 : ChaseBadge_Dark_3};
    // Each place shows either its lit or its dark badge. With 2 stars, k = 0 and 1 are lit and k =
    // 2 is dark.
    for (int k = 0; k < 3; ++k) {
        setActive(lit[k], k < stars);
        setActive(dark[k], k >= stars);
    }
}

// Works in two stages: the total is saved and promised now, then DelayMissionComplete pays it and
// opens the dialog.
void GameManagerzz::CopChaseComplete() {
    rateLevel(false);
    // Widened to 64 bits before adding, so the sum cannot overflow ahead of clamp32. Earned 500,
    // bonus 200 and deducted 100 give 600.
    const int64_t total =
        static_cast<int64_t>(Prefs::getInt(keys::ScoreEarnedDB)) + BounsScore - Prefs::getInt(keys::ScoreDeductedDB);
    Prefs::setInt(keys::TotalCoinsDB, results::clamp32(total));
    setActive(BustedText, true);
    LevelUnlockSet();
    // Paid after the busted banner; owed from now, in the same commit as the unlock.
    payouts::promise(Prefs::getInt(keys::TotalCoinsDB), levelName("chase", keys::LevelSelDB));
    setText(BonusScoreText, std::to_string(BounsScore));
    play_events::sendLevelProgress("level_complete");
    // The busted banner stays up a moment before the result dialog.
    invoke("DelayMissionComplete", 3.5f);
}

// Second stage of a cop chase, invoked by its name as a string, so a rename has to change that
// string too. It takes the figures from the saved values, and TotalCoinsDB must still hold the
// amount CopChaseComplete promised, since that is what gets paid.
void GameManagerzz::DelayMissionComplete() {
    const int total = Prefs::getInt(keys::TotalCoinsDB);
    setText(EarnedScoreText, std::to_string(Prefs::getInt(keys::ScoreEarnedDB)));
    setText(DeductedScoreText, std::to_string(Prefs::getInt(keys::ScoreDeductedDB)));
    setText(TotalWinsScoreText, std::to_string(total));
    payouts::pay(total);
    Prefs::setInt(keys::LvlCompleteAdCallDB, 1);
    setActive(BustedText, false);
    setActive(LevelCompleteDialogue, true);
}

// Pays and opens its dialog in the same call, without the promise and delay of a cop chase.
void GameManagerzz::DriftComplete() {
    rateLevel(true);
    LevelUnlockSet();
    setText(DriftBonusScoreText, std::to_string(BounsScore));
    // Without a scorer nothing is paid and the two score texts stay as they are, but the dialog
    // still opens. A score of 420 with a bonus of 100 pays 520.
    if (const DriftController* scorer = DriftControllerScript.get()) {
        const int won = results::add(scorer->DriftScore, BounsScore);
        payouts::add(won, levelName("drift", keys::DriftLevelSelDB));
        setText(DriftPointsText, std::to_string(scorer->DriftScore));
        setText(DriftTotalCoinsWinsText, std::to_string(won));
    }
    if (auto* ads = AdCallerScriptComboObj.get()) ads->ShowBanner();
    setActive(DriftLevelCompleteDialogue, true);
}

// Uses the cop chase dialog and its texts, but pays at once and leaves DeductedScoreText alone, as
// nothing is subtracted in this mode.
void GameManagerzz::DestructionComplete() {
    rateLevel(false);
    LevelUnlockSet();
    const int points = Prefs::getInt(keys::DesScoreDB);
    const int won = results::add(points, BounsScore);
    setText(BonusScoreText, std::to_string(BounsScore));
    setText(EarnedScoreText, std::to_string(points));
    setText(TotalWinsScoreText, std::to_string(won));
    payouts::add(won, levelName("destruction", keys::DesLevelSelDB));
    Prefs::setInt(keys::LvlCompleteAdCallDB, 1);
    setActive(LevelCompleteDialogue, true);
}

// Takes mode and level from the saved values, so it must run before Next moves the level key on. A
// level number outside the mode's range unlocks nothing.
void GameManagerzz::LevelUnlockSet() {
    switch (Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase: {
            const int n = Prefs::getInt(keys::LevelSelDB);
            switch (n) {
                // The first level of each mode also sets that mode's tutorial key.
                case 1:
                    Prefs::setInt(keys::TutDB, 1);
                    unlock(keys::UnlockedLevel, 2);
                    break;
                case 2:
                case 4:
                    unlock(keys::UnlockedLevel, n + 1);
                    rateOffer(n);
                    break;
                case 5:
                    Prefs::setInt(keys::AchA, 1);
                    unlock(keys::UnlockedLevel, 6);
                    break;
                case 10:
                    unlock(keys::UnlockedLevel, 11);
                    Prefs::setInt(keys::AchB, 1);
                    break;
                case 15:
                    unlock(keys::UnlockedLevel, 16);
                    Prefs::setInt(keys::AchC, 1);
                    break;
                default:
                    // Takes the levels without a case of their own, such as 3, 6 or 20; the bounds
                    // keep 0 and 21 from writing a key.
                    if (n >= 3 && n <= 20) unlock(keys::UnlockedLevel, n + 1);
                    break;
            }
            break;
        }
        case mode::kDrift: {
            const int n = Prefs::getInt(keys::DriftLevelSelDB);
            if (n == 1) {
                Prefs::setInt(keys::DriftTutDB, 1);
                unlock(keys::DriftUnlockedLevel, 2);
            } else if (n >= 2 && n <= 20) {
                unlock(keys::DriftUnlockedLevel, n + 1);
            }
            break;
        }
        case mode::kDestruction: {
            const int n = Prefs::getInt(keys::DesLevelSelDB);
            if (n == 1) {
                Prefs::setInt(keys::DesTutDB, 1);
                unlock(keys::DesUnlockedLevel, 2);
            } else if (n >= 2 && n <= 10) {
                unlock(keys::DesUnlockedLevel, n + 1);
            }
            break;
        }
        default:
            break;
    }
}

// Reached after cop chase levels 2 and 4 only, and does nothing once RateusDB is set.
void GameManagerzz::rateOffer(int level) {
    if (Prefs::getInt(keys::RateusDB) != 0) return;
    switch (engine::platform::kind()) {
        case engine::PlatformKind::Android:
            setActive(RateusPanel, true);
            hideBanners();
            break;
        case engine::PlatformKind::IPhone:
            iOSReviewRequest::Request();
            hideBanners();
            // Level 2 leaves the key unset so that level 4 can ask once more; after that the
            // requests stop.
            if (level == 4) Prefs::setInt(keys::RateusDB, 1);
            break;
        default:
            break;
    }
}

void GameManagerzz::Next() {
    setActive(LoadingPanel, true);
    // The new scene must not start with a stopped clock.
    engine::Time::setTimeScale(1);
    hideBanners();
    play_events::send("next");

    const int gameMode = Prefs::getInt(keys::ModeDB);
    int lastLevel = 0;  // one past the mode's levels: back to the menu
    if (gameMode == mode::kCopChase || gameMode == mode::kDrift)
        lastLevel = 21;
    else if (gameMode == mode::kDestruction)
        lastLevel = 11;
    else
        return;
    const char* levelKey = levelKeyOf(gameMode);
    const int level = Prefs::getInt(levelKey);
    // Saved before the scene loads, because reloading the same scene is what starts the next
    // level. In cop chase 3 becomes 4 and the scene reloads; 20 becomes 21, which equals lastLevel
    // and leads to the menu. A value already at the limit is not raised further.
    if (level < lastLevel) Prefs::setInt(levelKey, level + 1);

    startRoutine(Load());
    // A key already past the range (a damaged save) goes to the menu too rather
    // than reloading a level that has no car.
    if (Prefs::getInt(levelKey) >= lastLevel)
        engine::SceneManager::loadScene(scene_index::kMenu);
    else
        engine::SceneManager::loadScene(engine::SceneManager::activeBuildIndex());
}

}  // namespace game
