/*
 * Turns countdown numbers into text, with guards for values that int cannot hold or negate.
 */
#include "game/ai/clock_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game::ai {
namespace {

std::string twoDigits(int v) {
    // Widened first, because the smallest int has no positive counterpart in int. The sign goes on
    // after padding, so -7 gives "-07".
    const long long magnitude = std::llabs(static_cast<long long>(v));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

int wholePart(float v) {
    if (std::isnan(v)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // Clamped as a double, which holds both int limits exactly; converting an out-of-range value
    // to int is undefined.
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(v)), kMin, kMax));
}

std::string clockText(int minutes, int seconds, int fraction) {
    std::string out = twoDigits(minutes);
    out += ':';
    out += twoDigits(seconds);
    out += ':';
    out += twoDigits(fraction);
    return out;
}

}  // namespace game::ai
