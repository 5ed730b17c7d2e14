#pragma once
// The text forms of the daily reward's "PlayDate" stamp.
//
// The first stamp is "MM/dd/yyyy HH:mm:ss" on the 24-hour clock; later stamps
// are the general text "M/d/yyyy h:mm:ss AM". Saves written before the first
// stamp moved to the 24-hour clock hold "MM/dd/yyyy hh:mm:ss" on the 12-hour
// clock with no marker; those read with their hour as written, which is the
// best that text allows.

#include <optional>
#include <string>
#include <string_view>

#include "game/menu/local_clock.h"

namespace game::play_date {

std::string firstStamp(const LocalDateTime& t);
std::string generalText(const LocalDateTime& t);
// Any of the forms above; nullopt for anything else (never throws).
std::optional<LocalDateTime> parse(std::string_view text);

}  // namespace game::play_date
