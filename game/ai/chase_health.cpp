/*
 * Works out what one ram costs from the saved level and car, and takes it off the health bar,
 * whose fill is the only store of health.
 */
#include "game/ai/chase_health.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/state/keys.h"

namespace game::ai {

float ramShare(const RamShareTable& table, int chaseLevel, int car, float current) {
    // Checked before the car, so all cars take 0.45: a full bar goes to 0.55, 0.1 and then 0.
    if (table.firstLevelRow && chaseLevel == 1) return 0.45f;
    // Car 6 takes 0.15 here instead of 0.2, and cars without a row take 0.1 instead of `current`.
    if (chaseLevel == table.lateLevelA || chaseLevel == table.lateLevelB) return car == 1 || car == 6 ? 0.15f : 0.1f;
    switch (car) {
        case 0:
            return 0.1f;
        case 1:
            return 0.2f;
        case 2:
            return 0.13f;
        case 3:
            return 0.14f;
        case 4:
            return 0.145f;
        case 5:
            return 0.16f;
        case 6:
            return 0.2f;
        default:
            return current;
    }
}

float savedRamShare(const RamShareTable& table, float current) {
    return ramShare(table, engine::Prefs::getInt(keys::LevelSelDB), engine::Prefs::getInt(keys::CarSelDB), current);
}

float health(const engine::Image* bar) { return bar ? bar->fillAmount() : 1.0f; }

float lowerHealth(engine::Image* bar, float share) {
    if (!bar) return 1.0f;
    const float fill = bar->fillAmount() - share;
    bar->setFillAmount(fill);
    // Read back because the bar limits the value: 0.1 less 0.2 returns 0, not -0.1.
    return bar->fillAmount();
}

}  // namespace game::ai
