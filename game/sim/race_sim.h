#pragma once

#include <iosfwd>

#include "game/command_line.h"

namespace game {

/// Runs one race of the gameplay scene headless, from scene start to the results screen, with
/// the sim driver at the controls, and prints a summary (or one JSON object). Returns the exit
/// status: 0 when the race was run to its end, 2 for an unusable drive script, 3 when the race
/// did not finish within --max-time. Throws for unusable authored data.
int RunSim(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game
