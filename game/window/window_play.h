#pragma once

#include <iosfwd>

#include "game/command_line.h"

namespace game {

/// "redline" and "redline play": the game in a window, with mouse, touch and keyboard, sound and
/// the options' screenshots, until the window is closed or --exit-after. Returns the exit status.
int RunWindowPlay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game
