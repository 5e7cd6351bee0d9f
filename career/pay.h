#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "career/economy.h"
#include "career/race_outcome.h"

namespace career {

/// What a race pays, line by line, as the results screen lists it.
struct Pay {
    struct Line {
        std::string label;
        std::int64_t amount = 0;

        friend bool operator==(const Line&, const Line&) = default;
    };

    /// In this order, each only when it pays something: "Win" or "Consolation", "Perfect start",
    /// "Perfect shifts (N)", "Lead of S.S s".
    std::vector<Line> lines;
    /// The sum of the lines.
    std::int64_t total = 0;
};

/// The pay rule. A win pays the race's base: winBase x raceGrowth^(race - 1) x
/// stageGrowth^(stage - 1), rounded to payStep. A loss pays lossShare of that base instead,
/// rounded to payStep and at least payStep, so that no race pays nothing. Both add
/// perfectStartBonus for a perfect start and perfectShiftBonus for each perfect shift: a loss with
/// a clean launch and clean shifts is a player learning the car, and pays for it. Only a win adds
/// marginBonusPerTenth per whole tenth of a second of its lead, up to marginBonusCap: a loser has
/// no lead. A stage or race below 1 counts as 1; a negative shift count as none; a lead that is
/// negative or not a number as none.
Pay PayFor(const RaceOutcome& outcome, const Economy& economy);

}  // namespace career
