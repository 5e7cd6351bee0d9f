#pragma once

#include "engine/core/color.h"

namespace game::palette {

// The colours the game's screens share, so a menu and a race read as one game.
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color kGrey{0.6f, 0.6f, 0.65f, 1.0f};
inline constexpr engine::Color kButton{0.25f, 0.27f, 0.33f, 1.0f};
/// The throttle, and every button that moves the player on.
inline constexpr engine::Color kGo{0.1f, 0.65f, 0.25f, 0.9f};

}  // namespace game::palette
