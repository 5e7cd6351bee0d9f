#pragma once

#include <cstdlib>
#include <string>

namespace game {

/// The game's name: its window's title, and the name of its folder among the user's data.
inline constexpr const char* kApplicationTitle = "Redline";
inline constexpr const char* kApplicationName = "redline";

/// The environment variable naming a TrueType file to draw the game's text with.
inline constexpr const char* kFontVariable = "REDLINE_FONT";

/// The font file chosen through kFontVariable, or empty for the engine's default typeface.
inline std::string ChosenFontFile() {
    const char* chosen = std::getenv(kFontVariable);
    return chosen ? chosen : "";
}

}  // namespace game
