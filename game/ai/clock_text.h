#pragma once
// The countdown's text, "mm:ss:ff".

#include <string>

namespace game::ai {

// The whole part of `v` (towards zero), held within the range of int; 0 for NaN.
int wholePart(float v);

// Each part with at least two digits, a minus sign before negative ones.
std::string clockText(int minutes, int seconds, int fraction);

}  // namespace game::ai
