#pragma once
// The game's texts in its seven languages, by a short key. Labels carry all
// seven (the LanguageLabel component shows the stored one).

#include <string>
#include <string_view>

namespace scenegen {

struct Texts {
    std::string en, zh, de, es, fr, hi, ja;
};

// The texts of `key`; an unknown key stops the generator.
const Texts& texts(std::string_view key);
// The same text in every language (names, numbers, symbols).
Texts same(const std::string& text);

}  // namespace scenegen
