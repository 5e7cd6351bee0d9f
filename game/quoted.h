#pragma once

#include <string>
#include <string_view>

namespace game {

/// The text in double quotes, escaped as a JSON string is: quotes, backslashes and control
/// characters become escapes and bytes that are not UTF-8 become U+FFFD, so that a typed or
/// authored string never reaches the terminal raw.
std::string Quoted(std::string_view text);

}  // namespace game
