#pragma once
// UTF-8 to code points; malformed bytes become U+FFFD so that text from a
// scene file never stops a label from drawing.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);

}  // namespace engine::utf8
