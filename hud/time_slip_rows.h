#pragma once

#include <string>
#include <vector>

#include "race/time_slip.h"

namespace hud {

/// One line of the time slip: what it shows, then the player's and the opponent's value ("-"
/// where a car has none).
struct SlipRow {
    std::string label;
    std::string player;
    std::string opponent;

    friend bool operator==(const SlipRow&, const SlipRow&) = default;
};

/// The slip of both cars side by side: REACTION, LAUNCH, the distances from 60 FT to FINISH in
/// the results' time format, TRAP SPEED and TOP SPEED in km/h, a SHIFT line per pair of gears
/// either car shifted between ("7020 PERFECT"), and a DREW line per gear the opponent drew a
/// shift point in.
std::vector<SlipRow> SlipRows(const race::RaceSlips& slips);

}  // namespace hud
