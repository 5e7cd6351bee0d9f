#pragma once

#include <iosfwd>

#include "game/play/play_settings.h"

namespace game {

/// "redline" and "redline play": the game in a window, with mouse, touch and keyboard, sound and
/// the settings' screenshots, until the window is closed or --exit-after. Returns the exit status.
int RunWindowPlay(const PlaySettings& settings, std::ostream& out, std::ostream& err);

}  // namespace game
