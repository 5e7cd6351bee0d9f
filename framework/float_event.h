#pragma once

#include "framework/typed_game_event.h"

namespace framework {

/// An event that carries a float.
class FloatEvent final : public OneTypeGameEvent<float> {};

}  // namespace framework
