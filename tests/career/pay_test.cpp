/*
 * Checks the money PayFor gives for a RaceOutcome under an Economy, both as labelled lines and as
 * their total. Exact amounts are fixed for the first two stages and for a table of bonuses, losses
 * and odd inputs, all with the default Economy. The later tests look at what has to hold beyond
 * those amounts: pay that rises, a loss worth less than a win, a smallest loss and limits on
 * extreme input. Outcomes are written as bare lists in the order stage, race, won, perfect start,
 * perfect shifts, lead in seconds, so reordering those fields would change what the rows mean.
 */
#include "career/pay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/param_name.h"

namespace career {

// Pay lines print as "Win 500" in a failure.
void PrintTo(const Pay::Line& line, std::ostream* os) {
    *os << line.label << " " << line.amount;
}

namespace {

using Line = Pay::Line;

// The pay of a plain win of each race, stage by stage, with the shipped economy.
TEST(PayTest, AWinPaysABaseRisingWithTheRaceAndTheStage) {
    // The unrounded base is 500 times 1.25 per race and 2 per stage, and only the result is
    // rounded to a step of 10. Race 3 is 781.25, so 780; growing the rounded 630 of race 2 would
    // give 787.5 and so 790. Likewise race 4 of stage 2 is 1953.125, so 1950, not twice the 980 of
    // stage 1.
    const std::array<std::array<std::int64_t, 6>, 2> wins = {{
        {500, 630, 780, 980, 1220, 1530},
        {1000, 1250, 1560, 1950, 2440, 3050},
    }};
    for (std::int32_t stage = 1; stage <= 2; ++stage)
        for (std::int32_t race = 1; race <= 6; ++race) {
            const Pay pay = PayFor({stage, race, true, false, 0, 0.0}, Economy());
            // Stages and races count from 1, the table's rows and columns from 0.
            const std::int64_t win = wins[stage - 1][race - 1];
            // Matches exactly one line, so a bonus that wasn't earned must be left out, not listed
            // with an amount of 0.
            EXPECT_THAT(pay.lines, ::testing::ElementsAre(Line{"Win", win}))
                << "stage " << stage << " race " << race;
            EXPECT_EQ(pay.total, win);
        }
}

// One outcome with the lines it earns, in order, and their sum written out by hand.
struct PayCase {
    const char* label;
    RaceOutcome outcome;
    std::vector<Line> lines;
    std::int64_t total;
};

void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.label;
}

class PayJudgements : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayJudgements, PayTheirLinesAndTheirSum) {
    const Pay pay = PayFor(GetParam().outcome, Economy());
    EXPECT_EQ(pay.lines, GetParam().lines);
    EXPECT_EQ(pay.total, GetParam().total);
}

// Comparisons with NaN are false, so a lead like this can slip past a plain range check; its row
// expects a bare win.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Race 3 of stage 1: a win of 780, a loss of a fifth of it, 156, rounded to 160.
INSTANTIATE_TEST_SUITE_P(
    Table, PayJudgements,
    ::testing::Values(
        PayCase{"a clean win",
                {1, 3, true, true, 4, 0.75},
                {{"Win", 780},
                 {"Perfect start", 150},
                 {"Perfect shifts (4)", 200},
                 {"Lead of 0.7 s", 175}},
                1305},
        PayCase{"a lead beyond the cap",
                {1, 3, true, false, 0, 2.5},
                {{"Win", 780}, {"Lead of 2.5 s", 250}},
                1030},
        PayCase{"an opponent still short of the line",
                {1, 3, true, false, 0, std::numeric_limits<double>::infinity()},
                {{"Win", 780}, {"Lead of 1.0 s", 250}},
                1030},
        PayCase{"a lead at the cap",
                {1, 3, true, false, 0, 1.0},
                {{"Win", 780}, {"Lead of 1.0 s", 250}},
                1030},
        PayCase{"a lead under a tenth",
                {1, 3, true, false, 1, 0.099},
                {{"Win", 780}, {"Perfect shifts (1)", 50}},
                830},
        // The difference of two float race times, a hair under three tenths.
        PayCase{"a lead between float times",
                {1, 3, true, false, 0, 12.3f - 12.0f},
                {{"Win", 780}, {"Lead of 0.3 s", 75}},
                855},
        PayCase{"a loss with a clean launch and shifts",
                {1, 3, false, true, 2, 1.0},
                {{"Consolation", 160}, {"Perfect start", 150}, {"Perfect shifts (2)", 100}},
                410},
        PayCase{"a plain loss of the first race",
                {1, 1, false, false, 0, 0.0},
                {{"Consolation", 100}},
                100},
        PayCase{"a loss of stage 2's last race",
                {2, 6, false, false, 0, 0.0},
                {{"Consolation", 610}},
                610},
        PayCase{"a lead that is no number", {1, 3, true, false, 0, kNaN}, {{"Win", 780}}, 780},
        PayCase{"negative shifts and lead", {1, 3, true, false, -3, -0.5}, {{"Win", 780}}, 780},
        PayCase{"stage and race 0 count as the first",
                {0, 0, true, false, 0, 0.0},
                {{"Win", 500}},
                500}),
    redline_testing::PrintedName());

// However far the career goes, a race pays more than the one before it, a stage more than the
// one before it, and a loss something, but less than the win.
TEST(PayTest, PayNeverFallsAsThePlayerGetsOnAndALossPaysLessThanAWin) {
    const Economy economy;
    // Holds the first win of the stage before, as stages are compared race 1 with race 1.
    std::int64_t lastStageFirst = 0;
    for (std::int32_t stage = 1; stage <= 8; ++stage) {
        // Starts again with each stage, because a new stage may open below the end of the last
        // one: race 6 of stage 1 pays 1530, race 1 of stage 2 only 1000.
        std::int64_t last = 0;
        for (std::int32_t race = 1; race <= 10; ++race) {
            SCOPED_TRACE(::testing::Message() << "stage " << stage << " race " << race);
            const std::int64_t win = PayFor({stage, race, true, false, 0, 0.0}, economy).total;
            const std::int64_t loss = PayFor({stage, race, false, false, 0, 0.0}, economy).total;
            EXPECT_GT(win, last);
            EXPECT_GE(loss, economy.payStep);
            EXPECT_LT(loss, win);
            // Wins stay whole multiples of the pay step after rounding.
            EXPECT_EQ(win % economy.payStep, 0);
            if (race == 1) {
                EXPECT_GT(win, lastStageFirst);
                lastStageFirst = win;
            }
            last = win;
        }
    }
}

TEST(PayTest, ALossPaysAtLeastOneStepHoweverSmallItsShare) {
    Economy economy;
    // A thousandth of 500 is 0.5, which rounds to 0 in steps of 10, so the 10 expected below comes
    // from the one-step minimum.
    economy.lossShare = 0.001f;
    EXPECT_THAT(PayFor({1, 1, false, false, 0, 0.0}, economy).lines,
                ::testing::ElementsAre(Line{"Consolation", 10}));
}

// No stage number, shift count or lead makes an amount that overflows.
TEST(PayTest, ExtremeOutcomesPayBoundedAmounts) {
    // Doubling once per stage up to this stage number goes far beyond what a double can hold, and
    // 1e300 seconds has more tenths than an integer can count.
    const Pay pay = PayFor({std::numeric_limits<std::int32_t>::max(), 6, true, true,
                            std::numeric_limits<std::int32_t>::max(), 1e300},
                           Economy());
    // Stops the test here if a line is absent, since the checks below index up to 3.
    ASSERT_EQ(pay.lines.size(), 4u);
    // The ceiling on a win, low enough that the bonuses can be added without leaving 64 bits.
    EXPECT_EQ(pay.lines[0].amount, 1'000'000'000'000);
    // Shift pay has no cap, so the product is about 107 billion and has to be worked out in 64
    // bits; 32 would overflow.
    EXPECT_EQ(pay.lines[2].amount, 50 * std::int64_t{std::numeric_limits<std::int32_t>::max()});
    EXPECT_EQ(pay.lines[3].amount, 250);
    // A sum that wrapped round would probably show up as negative.
    EXPECT_GT(pay.total, 0);
}

}  // namespace
}  // namespace career
