/*
 * Writes the play stamp in two layouts and reads them back strictly. Parsing moves a cursor
 * through the text, first the date, then the time and an optional marker, and checks ranges only
 * once the whole text is consumed. Any mismatch gives nullopt, so a caller never sees a
 * half-filled date.
 */
#include "game/menu/play_date.h"

#include <cctype>
#include <cstdio>

namespace game::play_date {
namespace {

// A forward-only cursor over text it does not own; the viewed characters must outlive it.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // An unsigned number of minDigits..maxDigits digits.
    bool number(int minDigits, int maxDigits, int& out) {
        int n = 0, value = 0;
        while (pos_ < s_.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            value = value * 10 + (s_[pos_++] - '0');
            ++n;
        }
        // On failure out is untouched, but the cursor may already have passed some digits, so the
        // caller must give up rather than retry.
        if (n < minDigits) return false;
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) return false;  // too long
        out = value;
        return true;
    }
    bool literal(char c) {
        if (pos_ >= s_.size() || s_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // At least one blank unless `optional`.
    bool blanks(bool optional) {
        size_t start = pos_;
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
        return optional || pos_ > start;
    }
    // "AM"/"PM" in any case: 0 none, 1 AM, 2 PM.
    int marker() {
        // Text too short or not a marker leaves the cursor in place, and the atEnd check then
        // rejects leftovers.
        if (pos_ + 2 > s_.size()) return 0;
        char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_])));
        char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_ + 1])));
        if (m != 'M' || (a != 'A' && a != 'P')) return 0;
        pos_ += 2;
        return a == 'A' ? 1 : 2;
    }
    bool atEnd() const { return pos_ == s_.size(); }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace

std::string firstStamp(const LocalDateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
    return buf;
}

std::string generalText(const LocalDateTime& t) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1; midnight on 5 March 2024 becomes
    // "3/5/2024 12:00:00 AM".
    int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, h12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<LocalDateTime> parse(std::string_view text) {
    Reader r(text);
    LocalDateTime t;
    r.blanks(true);
    if (!r.number(1, 2, t.month) || !r.literal('/') || !r.number(1, 2, t.day) || !r.literal('/') ||
        !r.number(3, 4, t.year))
        return std::nullopt;
    if (!r.blanks(false) || !r.number(1, 2, t.hour) || !r.literal(':') || !r.number(2, 2, t.minute) ||
        !r.literal(':') || !r.number(2, 2, t.second))
        return std::nullopt;
    bool spaced = r.blanks(true);
    int marker = spaced ? r.marker() : 0;
    r.blanks(true);
    if (!r.atEnd()) return std::nullopt;
    // The month is tested before its length is looked up. 2/29 passes for 2024 and fails for 2023.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (t.minute > 59 || t.second > 59) return std::nullopt;
    if (marker == 0) {
        if (t.hour > 23) return std::nullopt;
    } else {
        if (t.hour < 1 || t.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        t.hour = t.hour % 12 + (marker == 2 ? 12 : 0);
    }
    return t;
}

}  // namespace game::play_date
