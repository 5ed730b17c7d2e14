/*
 * Plays the game in rounds: each one loads the menu with the clock moved on, claims the reward,
 * buys at most one car, then plays one level, taking four modes by turns. What carries over
 * between rounds is read back from Prefs, so a later step sees what an earlier one saved. The
 * engine moves on only when the caller's frame function is run, which is why frames are run
 * between a button press and the reading of its result.
 */
#include "game/autopilot/career.h"

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/autopilot/level_check.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/MainMenu.h"
#include "game/menu/car_catalog.h"
#include "game/menu/local_clock.h"
#include "game/menu/play_date.h"
#include "game/state/game_mode.h"
#include "game/state/keys.h"

namespace game::career {
namespace {

using engine::Prefs;

constexpr int kMenuFrames = 120;  // frames the menu may take to load and start
constexpr int64_t kDay = 24 * 60 * 60;

void say(std::FILE* out, const std::string& line) {
    std::fprintf(out, "career: %s\n", line.c_str());
    std::fflush(out);
}

// A day and a minute after the daily reward dialog last opened, so that it opens again.
void nextDay() {
    std::optional<LocalDateTime> last = play_date::parse(Prefs::getString(keys::PlayDate));
    // If the last date was 09:00 on the 1st, the clock is set to 09:01 on the 2nd. With no date
    // that parses, no time is set.
    local_clock::setForTests(last ? std::optional(fromWallSeconds(wallSeconds(*last) + kDay + 60)) : std::nullopt);
}

MainMenu* enterMenu(const std::function<void()>& frame) {
    nextDay();
    engine::SceneManager::loadScene(scene_index::kMenu);
    for (int i = 0; i < kMenuFrames; ++i) {
        frame();
        // Loading may take some frames, and until the switch a menu found could belong to the
        // scene being left.
        if (engine::SceneManager::activeBuildIndex() != scene_index::kMenu) continue;
        MainMenu* menu = engine::findObjectOfType<MainMenu>();
        if (menu && menu->started()) {
            for (int k = 0; k < 5; ++k) frame();  // the daily reward looks at the day in its first frame
            // Looked up again, because the five frames just run could have replaced the menu found
            // before them.
            return engine::findObjectOfType<MainMenu>();
        }
    }
    return nullptr;
}

void claimDailyReward(const std::function<void()>& frame, std::FILE* out) {
    auto* daily = engine::findObjectOfType<DailyRewardCheck>();
    engine::GameObject* panel = daily ? daily->DailyRewradPanel.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return;
    const int before = Prefs::getInt(keys::CashDB);
    daily->DailyReward_Claim_Btn_Click();
    frame();
    say(out, "claimed the daily reward, " + std::to_string(Prefs::getInt(keys::CashDB) - before));
}

// Through the garage's own buttons: the arrows to the car, then Buy.
void buyACar(MainMenu& menu, const std::function<void()>& frame, std::FILE* out) {
    // Takes the lowest-numbered car that is affordable and not owned, so it is the cheapest only
    // while prices in kCars rise with the index. Car 0 is not considered.
    for (int car = 1; car < kCarCount; ++car) {
        if (carOwned(car) || Prefs::getInt(keys::CashDB) < kCars[static_cast<size_t>(car)].price) continue;
        menu.Garage_Click();
        frame();
        while (menu.SelectCarcounter < car) menu.CarSelectForwardClick();
        while (menu.SelectCarcounter > car) menu.CarSelectReverseClick();
        frame();
        menu.CarBuyBtn_Click();
        frame();
        // Ownership is read back, so a purchase that did not go through is not reported.
        if (carOwned(car))
            say(out, "bought car " + std::to_string(car) + " for " + kCars[static_cast<size_t>(car)].priceText);
        menu.Garage_BackClick();
        frame();
        return;
    }
}

// The furthest open level of a mode (the first again once all are cleared).
int furthestLevel(const ModeRow& mode) {
    const char* prefix = mode.gameMode == mode::kCopChase      ? keys::UnlockedLevel
                         : mode.gameMode == mode::kDrift       ? keys::DriftUnlockedLevel
                         : mode.gameMode == mode::kDestruction ? keys::DesUnlockedLevel
                                                               : nullptr;
    // A mode without an unlock key, such as free ride, is played at level 1.
    if (!prefix) return 1;
    // Level 1 needs no key. The count stops at the first gap: with keys set for 2, 3 and 5 it
    // gives 3.
    int level = 1;
    while (level < mode.levels && Prefs::getInt(keys::unlockKey(prefix, level + 1)) == 1) ++level;
    return level;
}

// Used only to choose the mode a run starts with: furthest levels adding up to 6 and one bought
// car make 7, and 7 % 4 = 3 starts at "freeride".
int progress() {
    int open = 0;
    for (const ModeRow& mode : allModes()) open += furthestLevel(mode);
    for (int car = 1; car < kCarCount; ++car) open += carOwned(car) ? 1 : 0;
    return open;
}

}  // namespace

int play(const Options& options, const std::function<void()>& frame, std::FILE* out) {
    static const char* const kTurns[] = {"chase", "drift", "destruction", "freeride"};
    // A restarted career goes on where the save says it is.
    int turn = progress();
    int played = 0;
    while (options.levels == 0 || played < options.levels) {
        MainMenu* menu = enterMenu(frame);
        if (!menu) {
            say(out, "the menu did not start");
            break;
        }
        // Claimed before the garage visit, so that the reward's cash can count toward a car.
        claimDailyReward(frame, out);
        buyACar(*menu, frame, out);
        const ModeRow& mode = *findMode(kTurns[turn++ % 4]);
        const int level = furthestLevel(mode);
        LevelOutcome outcome = playLevel(mode, level, options.frameDt, frame, options.freeRideSeconds);
        // Counts whatever the outcome, so a failed level also uses up one of options.levels.
        ++played;
        say(out, formatOutcome(outcome));
    }
    local_clock::setForTests(std::nullopt);
    return played;
}

}  // namespace game::career
