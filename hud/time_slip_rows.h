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

/// The slip of both cars side by side, in words a player reads at a glance: REACTION TIME,
/// LAUNCH AT, the distances from 60 FEET to FINISH in the results' time format, FINISH SPEED
/// and TOP SPEED in km/h, a "SHIFT 1-2 AT" line per pair of gears either car shifted between
/// ("7020 PERFECT"), and an "AI AIMED 1-2 AT" line per gear the opponent drew a shift point in.
std::vector<SlipRow> SlipRows(const race::RaceSlips& slips);

}  // namespace hud
