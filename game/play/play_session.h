#pragma once

#include <iosfwd>

#include "game/command_line.h"

namespace game {

/// "redline play --headless": the whole app without a window, from the menu scene (or the one
/// --scene names), fed by an input script, until --exit-after. On exit it prints one line per
/// scene entered and where the save file is. Returns the process's exit status.
int RunHeadlessPlay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game
