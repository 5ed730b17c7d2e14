#pragma once
// The player's cash ("CashDB") as the menu changes it.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {

// Adds `amount` (may be negative) and returns the new balance. A balance at the
// limits of its 32-bit key stays there instead of wrapping round.
inline int addCash(int amount) {
    int64_t sum = int64_t{engine::Prefs::getInt(keys::CashDB)} + amount;
    int cash =
        static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    engine::Prefs::setInt(keys::CashDB, cash);
    return cash;
}

}  // namespace game
