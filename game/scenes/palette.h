#pragma once

#include "engine/core/color.h"

namespace game::palette {

// The colours of the game's screens, in one place, so a menu and a race read as one game.
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color kGrey{0.6f, 0.6f, 0.65f, 1.0f};
inline constexpr engine::Color kButton{0.25f, 0.27f, 0.33f, 1.0f};
/// The throttle, and every button that moves the player on.
inline constexpr engine::Color kGo{0.1f, 0.65f, 0.25f, 0.9f};
/// The game's own red: its name, and the buttons that end something (reset, quit).
inline constexpr engine::Color kRedline{0.85f, 0.12f, 0.1f, 1.0f};

// The menus.
/// Behind everything.
inline constexpr engine::Color kBackground{0.06f, 0.07f, 0.12f, 1.0f};
/// Under a stage card, a confirmation and the workshop's miniature.
inline constexpr engine::Color kPlate{0.16f, 0.17f, 0.22f, 1.0f};

// The race.
inline constexpr engine::Color kUpshift{0.85f, 0.3f, 0.1f, 0.9f};
inline constexpr engine::Color kDialFace{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr engine::Color kDialScale{0.2f, 0.21f, 0.26f, 1.0f};
inline constexpr engine::Color kDialMarks{0.92f, 0.92f, 0.95f, 1.0f};
inline constexpr engine::Color kNeedle{0.97f, 0.97f, 1.0f, 1.0f};
/// The tachometer's ranges: shift in the green, the yellow before it, the red past the limiter.
inline constexpr engine::Color kArcGreen{0.15f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Color kArcYellow{1.0f, 0.8f, 0.1f, 1.0f};
inline constexpr engine::Color kArcRed{0.9f, 0.15f, 0.1f, 1.0f};
/// The cars' own colours on the progress line: the player's orange body, the police car's blue
/// light.
inline constexpr engine::Color kPlayerPin{0.95f, 0.45f, 0.08f, 1.0f};
inline constexpr engine::Color kOpponentPin{0.25f, 0.45f, 1.0f, 1.0f};

// The results.
inline constexpr engine::Color kResultsCard{0.05f, 0.06f, 0.09f, 0.92f};
inline constexpr engine::Color kSlipPaper{0.04f, 0.05f, 0.07f, 1.0f};
/// A time that lost.
inline constexpr engine::Color kLose{0.9f, 0.25f, 0.2f, 1.0f};

// The workshop.
/// Its titles, its buttons and the jobs under way.
inline constexpr engine::Color kAccent{0.95f, 0.6f, 0.1f, 1.0f};
/// A job done.
inline constexpr engine::Color kDone{0.2f, 0.8f, 0.3f, 1.0f};
/// Under the job list and the mechanic's words.
inline constexpr engine::Color kPanel{0.1f, 0.11f, 0.15f, 0.95f};

}  // namespace game::palette

namespace game::palette::world {

// The paints the looks of the 3D world share; each look keeps its own particular ones.
/// Road lines, the start's chequers, white bodywork.
inline constexpr engine::Color kWhite{0.92f, 0.92f, 0.9f, 1.0f};
/// Lamp housings, the chequers, trim.
inline constexpr engine::Color kBlack{0.06f, 0.06f, 0.07f, 1.0f};
inline constexpr engine::Color kGlass{0.12f, 0.16f, 0.22f, 1.0f};
inline constexpr engine::Color kTyre{0.09f, 0.09f, 0.09f, 1.0f};
inline constexpr engine::Color kYellowPaint{0.95f, 0.78f, 0.15f, 1.0f};

}  // namespace game::palette::world
