#pragma once

#include <string>

#include "framework/typed_game_event.h"

namespace framework {

/// An event that carries a string.
class StringEvent final : public OneTypeGameEvent<std::string> {};

}  // namespace framework
