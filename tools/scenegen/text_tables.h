#pragma once
// The tables behind texts(): one per part of the game, each a list of
// (key, texts). A new part adds its table here and in texts.cpp.

#include <string_view>
#include <utility>
#include <vector>

#include "tools/scenegen/texts.h"

namespace scenegen {

using TextTable = std::vector<std::pair<std::string_view, Texts>>;

const TextTable& hudTexts();
const TextTable& tutorialTexts();
const TextTable& menuTexts();
const TextTable& controlsTexts();

}  // namespace scenegen
