#pragma once
// The device's local wall clock, as the daily reward reads it. Tests set it.

#include <cstdint>
#include <optional>

namespace game {

// A local date and time as the clock shows it, with no time zone attached.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Seconds from 1970-01-01 00:00:00 of the same wall clock. Differences of two
// values are wall-clock differences: a day is 86400 s even across a change of
// summer time, as the clock on the wall shows it.
int64_t wallSeconds(const LocalDateTime& t);
LocalDateTime fromWallSeconds(int64_t seconds);
int daysInMonth(int year, int month);

namespace local_clock {
LocalDateTime now();
// Fixes "now" (tests); nullopt returns to the system clock.
void setForTests(std::optional<LocalDateTime> fixed);
}  // namespace local_clock

}  // namespace game
