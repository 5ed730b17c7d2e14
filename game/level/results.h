#pragma once
// How a won level is rated and paid: stars by the time left, the time bonus,
// and cash sums that stay inside the 32-bit range of the saved values.

#include <cstdint>
#include <limits>

namespace game::results {

// Stars for `timeLeft` against the thresholds of the level start (full time,
// full time / 2.5, full time / 3). Every bound is strict: a time exactly on a
// threshold, or 2 s or less, earns no star.
inline int stars(float timeLeft, float maxTime, float halfTime, float thirdTime) {
    if (halfTime < timeLeft && timeLeft < maxTime) return 3;
    if (thirdTime < timeLeft && timeLeft < halfTime) return 2;
    if (2.0f < timeLeft && timeLeft < thirdTime) return 1;
    return 0;
}

// The time bonus of a rating; drift pays more for two stars.
inline int bonus(int starCount, bool drift) {
    switch (starCount) {
        case 3:
            return 300;
        case 2:
            return drift ? 200 : 100;
        default:
            return 0;
    }
}

// Sums of saved 32-bit values: negative results are fine (penalties may exceed
// earnings), but a sum never wraps round to the other sign.
inline int clamp32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(value);
}
inline int add(int a, int b) { return clamp32(static_cast<int64_t>(a) + b); }

}  // namespace game::results
