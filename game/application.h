#pragma once

namespace game {

/// The game's name: its window's title, and the name of its folder among the user's data.
inline constexpr const char* kApplicationTitle = "Redline";
inline constexpr const char* kApplicationName = "redline";

}  // namespace game
