#pragma once

#include <string>

#include "framework/typed_game_event.h"

namespace framework {

/// An event that carries two strings.
class String_StringEvent final : public TwoTypeGameEvent<std::string, std::string> {};

}  // namespace framework
