#pragma once

#include "framework/typed_game_event.h"

namespace framework {

/// An event that carries a bool.
class BoolEvent final : public OneTypeGameEvent<bool> {};

}  // namespace framework
