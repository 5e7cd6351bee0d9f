#pragma once

#include <cstdint>

#include "race/time_slip.h"

namespace career {

/// How a race of the career went, as the pay rule needs it.
struct RaceOutcome {
    std::int32_t stage = 1;  ///< counted from 1
    std::int32_t race = 1;   ///< within its stage, counted from 1
    bool won = false;
    bool perfectStart = false;
    /// Upshifts made inside the gear's perfect-change window.
    std::int32_t perfectShifts = 0;
    /// The winner's lead at the line in seconds, 0 or more.
    double marginSeconds = 0.0;
};

/// The outcome of a race from both cars' slips and whether the player won it: the player's
/// launch and upshifts as judged, and for a win the lead at the line (infinite while the opponent
/// has not reached it, which the pay rule caps).
RaceOutcome OutcomeOf(const race::RaceSlips& slips, std::int32_t stage, std::int32_t race,
                      bool won);

}  // namespace career
