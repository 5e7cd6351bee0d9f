#pragma once

#include <cstdint>

#include "framework/typed_game_event.h"

namespace framework {

/// An event that carries a 32-bit signed integer.
class IntEvent final : public OneTypeGameEvent<int32_t> {};

}  // namespace framework
