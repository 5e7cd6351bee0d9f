#pragma once

#include <cstdint>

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

}  // namespace career
