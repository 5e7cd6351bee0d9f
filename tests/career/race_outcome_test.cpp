/*
 * Checks how OutcomeOf boils the slips of a race down to the RaceOutcome that pay is worked out
 * from. Each row describes the player's launch, shifts and finish and the opponent's finish; the
 * test builds the slips from it and compares the outcome field by field. Who won is handed in, not
 * worked out from the finish times, so rows can make the two disagree.
 */
#include "career/race_outcome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace career {
namespace {

using car::LaunchJudgement;
using car::ShiftJudgement;

// One race as the slips record it, followed by the outcome expected of it.
struct OutcomeCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and hold only letters, digits and underscores.
    std::string name;
    // Empty when no launch was judged, which counts as not perfect.
    std::optional<LaunchJudgement> launch;
    std::vector<ShiftJudgement> shifts;
    // Empty when the car has no finish time.
    std::optional<float> playerFinish;
    std::optional<float> opponentFinish;
    bool won;
    bool perfectStart;
    int perfectShifts;
    double margin;  // infinity: the opponent short of the line
};

class OutcomeOfSlips : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeOfSlips, CountsThePlayersJudgementsAndTheLeadOfAWin) {
    const OutcomeCase& c = GetParam();
    race::RaceSlips slips;
    slips.player.launch = c.launch;
    // Only the judgement varies between shifts; the other three values are fixed filler that the
    // expected results don't depend on.
    for (ShiftJudgement judgement : c.shifts)
        slips.player.shifts.push_back({1, 2.0f, 7000.0f, judgement});
    slips.player.finishTime = c.playerFinish;
    slips.opponent.finishTime = c.opponentFinish;
    // Stage and race differ from each other, so swapping them on the way through would be noticed.
    const RaceOutcome outcome = OutcomeOf(slips, 2, 4, c.won);
    EXPECT_EQ(outcome.stage, 2);
    EXPECT_EQ(outcome.race, 4);
    EXPECT_EQ(outcome.won, c.won);
    EXPECT_EQ(outcome.perfectStart, c.perfectStart);
    EXPECT_EQ(outcome.perfectShifts, c.perfectShifts);
    // Infinity needs its own check: infinity minus infinity is NaN, which EXPECT_NEAR would not
    // accept.
    if (std::isinf(c.margin))
        EXPECT_TRUE(std::isinf(outcome.marginSeconds));
    else
        EXPECT_NEAR(outcome.marginSeconds, c.margin, 1e-6);
}

// The first row counts two Perfect shifts out of three and a lead of 11.5 - 11.0 = 0.5 s. An
// opponent without a time gives an infinite lead, and a tie that was won gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeOfSlips,
    ::testing::Values(
        OutcomeCase{"clean_win",
                    LaunchJudgement::Perfect,
                    {ShiftJudgement::Perfect, ShiftJudgement::Late, ShiftJudgement::Perfect},
                    11.0f,
                    11.5f,
                    true,
                    true,
                    2,
                    0.5},
        OutcomeCase{"win_over_an_opponent_short_of_the_line",
                    LaunchJudgement::TooSlow,
                    {},
                    11.0f,
                    std::nullopt,
                    true,
                    false,
                    0,
                    INFINITY},
        // A loss has no lead, however the times stand.
        OutcomeCase{"loss",
                    LaunchJudgement::TooMuch,
                    {ShiftJudgement::Early},
                    12.0f,
                    11.0f,
                    false,
                    false,
                    0,
                    0.0},
        OutcomeCase{"no_launch_judged",
                    std::nullopt,
                    {ShiftJudgement::Perfect},
                    std::nullopt,
                    11.0f,
                    false,
                    false,
                    1,
                    0.0},
        // Times that disagree with the win never make the lead negative.
        OutcomeCase{
            "win_on_a_tie", LaunchJudgement::Perfect, {}, 11.0f, 11.0f, true, true, 0, 0.0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace career
