#pragma once

#include <string>

namespace quests {

/// Appends a fraction as a percentage, "{0:0.#}%" of fraction × 100 worked out in float: at most
/// one decimal, rounded half away from zero on the exact value, no trailing zero, a point as
/// the separator. 1/3 gives "33.3%", 0.5 gives "50%", 1/16 gives "6.3%".
void AppendProgressPercent(std::string& out, float fraction);

}  // namespace quests
