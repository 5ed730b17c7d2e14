#pragma once
// Splits one line of a scenario script into values. Values are separated by
// white space; a value with spaces is written in double quotes, inside which
// \t, \n, \" and \\ are escapes. A '#' at the start of the line or after
// white space starts a comment, except where the command expects a TARGET and
// the value reads "#tag:Type".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scenario {

struct LineTokens {
    std::vector<std::string> values;
    std::string error;  // empty when the line was read
};

// `isTargetSlot(valuesSoFar)` tells whether the next value is a TARGET.
LineTokens splitLine(std::string_view line, const std::function<bool(const std::vector<std::string>&)>& isTargetSlot);

}  // namespace engine::scenario
