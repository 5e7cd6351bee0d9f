#pragma once

#include <cstdint>
#include <string>

namespace hud {

/// Cash as the screens show it, with a comma between each three digits: 12345 gives "$12,345",
/// -50 gives "-$50".
std::string CashText(std::int64_t cash);

}  // namespace hud
