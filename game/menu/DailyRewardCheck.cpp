/*
 * Opens the reward dialog when a full day has passed since the stored stamp, and pays the current
 * step when the player claims. The stamp in PlayDate and the step in ClaimRewardDB are saved
 * separately: opening moves the first, claiming the second. Cancelling therefore keeps the step
 * for the next opening.
 */
#include "game/menu/DailyRewardCheck.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/menu/local_clock.h"
#include "game/menu/numbered_fields.h"
#include "game/menu/object_switch.h"
#include "game/menu/play_date.h"
#include "game/state/keys.h"
#include "game/state/payouts.h"

namespace game {

using engine::Prefs;

namespace {

constexpr int kSteps = 10;
constexpr int64_t kOneDaySeconds = 24 * 60 * 60;

bool isStep(int k) { return k >= 0 && k < kSteps; }

}  // namespace

void DailyRewardCheck::start() {
    // FTime is 0 only until the first start has stored a stamp and opened the dialog, so dayCheck
    // below has a date to read even on a new save.
    if (Prefs::getInt(keys::FTime) == 0) {
        Prefs::setString(keys::PlayDate, play_date::firstStamp(local_clock::now()));
        BtnCheckkCall();
        Prefs::setInt(keys::FTime, 1);
    }
    dayCheck();
}

// The day counts from when the dialog last opened, not from the last claim.
void DailyRewardCheck::dayCheck() {
    const std::string stored = Prefs::getString(keys::PlayDate);
    std::optional<LocalDateTime> last = play_date::parse(stored);
    if (!last) {
        engine::log::warning("daily reward: cannot read \"" + stored + "\" in PlayDate as a date");
        return;
    }
    const LocalDateTime now = local_clock::now();
    // This measures 24 hours, not a change of date: opened at 20:00, the dialog is not due at
    // 19:00 the next day. A clock set back gives a negative difference and opens nothing.
    if (wallSeconds(now) - wallSeconds(*last) < kOneDaySeconds) return;
    Prefs::setString(keys::PlayDate, play_date::generalText(now));
    BtnCheckkCall();
}

void DailyRewardCheck::BtnCheckkCall() {
    setActive(DailyRewradPanel, true);
    const int step = Prefs::getInt(keys::ClaimRewardDB);
    // A step outside 0..9 still opens the dialog but leaves the highlights as they were.
    if (!isStep(step)) return;
    for (int i = 0; i < kSteps; ++i) setActive(Blink_img[static_cast<size_t>(i)], i == step);
}

void DailyRewardCheck::DailyReward_Claim_Btn_Click() {
    const int step = Prefs::getInt(keys::ClaimRewardDB);
    // Step 0 pays 100 and step 9 pays 1000; an unknown step pays nothing and is reset below.
    if (isStep(step)) payouts::add(100 * (step + 1), "daily reward");
    if (auto* t = ScoreText.get()) t->text = std::to_string(Prefs::getInt(keys::CashDB));
    // After the tenth step, and from any step this ladder does not know, start again.
    Prefs::setInt(keys::ClaimRewardDB, step >= 0 && step < kSteps - 1 ? step + 1 : 0);
    setActive(DailyRewradPanel, false);
}

void DailyRewardCheck::DailyReward_Cancel_Btn_Click() { setActive(DailyRewradPanel, false); }

PURSUIT_COMPONENT(DailyRewardCheck) {
    t.field("DailyRewradPanel", &DailyRewardCheck::DailyRewradPanel);
    t.field("ScoreText", &DailyRewardCheck::ScoreText);
    numberedFields(t, "Blink_img", 1, &DailyRewardCheck::Blink_img);
    t.method("BtnCheckkCall", &DailyRewardCheck::BtnCheckkCall);
    t.method("dayCheck", &DailyRewardCheck::dayCheck);
    t.method("DailyReward_Claim_Btn_Click", &DailyRewardCheck::DailyReward_Claim_Btn_Click);
    t.method("DailyReward_Cancel_Btn_Click", &DailyRewardCheck::DailyReward_Cancel_Btn_Click);
}

}  // namespace game
