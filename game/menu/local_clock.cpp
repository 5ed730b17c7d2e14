/*
 * Supplies the local time and converts between calendar fields and a plain count of seconds. The
 * conversions go through a day number, with years counted from March so that the leap day falls
 * last. A fixed time, once set, replaces the system clock until it is cleared.
 */
#include "game/menu/local_clock.h"

#include <ctime>

namespace game {
namespace {

std::optional<LocalDateTime>& fixedNow() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the previous year.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has 0 days, which also guards the table index.
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int64_t wallSeconds(const LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime fromWallSeconds(int64_t s) {
    // Rounds down so that rest stays within 0..86399: -1 gives day -1 and rest 86399, that is
    // 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rest = s - days * 86400;
    // Inverse of daysFromCivil.
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

namespace local_clock {

LocalDateTime now() {
    if (fixedNow()) return *fixedNow();
    std::time_t raw = std::time(nullptr);
    std::tm tm{};
    localtime_r(&raw, &tm);
    // The C library counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void setForTests(std::optional<LocalDateTime> fixed) { fixedNow() = fixed; }

}  // namespace local_clock
}  // namespace game
