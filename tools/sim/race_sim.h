#pragma once

#include <iosfwd>

#include "tools/sim/sim_settings.h"

namespace game {

/// Runs one race of the gameplay scene headless, from scene start to the results screen, with
/// the sim driver at the controls, and prints a summary (or one JSON object). Returns the exit
/// status: 0 when the race was run to its end, 2 for an unusable drive script, 3 when the race
/// did not finish within maxTime. Throws for unusable authored data.
int RunSim(const SimSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace game
