#include "career/race_outcome.h"

#include <limits>

namespace career {

RaceOutcome OutcomeOf(const race::RaceSlips& slips, std::int32_t stage, std::int32_t race,
                      bool won) {
    RaceOutcome outcome;
    outcome.stage = stage;
    outcome.race = race;
    outcome.won = won;
    outcome.perfectStart = slips.player.launch == car::LaunchJudgement::Perfect;
    for (const race::SlipShift& shift : slips.player.shifts)
        if (shift.judgement == car::ShiftJudgement::Perfect) ++outcome.perfectShifts;
    if (won && slips.player.finishTime) {
        // An opponent still short of the line is further behind than any lead the rule pays.
        outcome.marginSeconds = slips.opponent.finishTime
                                    ? *slips.opponent.finishTime - *slips.player.finishTime
                                    : std::numeric_limits<double>::infinity();
        if (outcome.marginSeconds < 0.0) outcome.marginSeconds = 0.0;
    }
    return outcome;
}

}  // namespace career
