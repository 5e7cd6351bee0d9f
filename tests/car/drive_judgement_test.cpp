/*
 * Table-driven checks of JudgeShift, which rates a shift from the revs at the tap, the green range
 * of the gear being left and whether the engine was on the limiter. A separate test pins the words
 * shown for the launch and shift outcomes.
 */
#include <gtest/gtest.h>

#include <string>

#include "car/drive_judgement.h"

namespace car {
namespace {

struct JudgeCase {
    // Becomes the test name suffix, so googletest needs it unique and limited to letters, digits
    // and underscores.
    std::string name;
    float rpm;
    bool onLimiter;
    ShiftJudgement expected;
};

class JudgeShiftTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeShiftTest, JudgesTheRevsAtTheTapAgainstTheGreenWindowOfTheGearLeft) {
    Gear second;
    second.gearId = 2;
    second.gearPerfectChangeRange = {7400.0f, 7900.0f};
    EXPECT_EQ(JudgeShift(second, GetParam().rpm, GetParam().onLimiter), GetParam().expected);
}

// Both edges belong to the window: 7400 and 7900 are Perfect, while 0.1 RPM outside is Early or
// Late. The limiter outranks the window, so even 7300 is Late there.
INSTANTIATE_TEST_SUITE_P(
    Table, JudgeShiftTest,
    ::testing::Values(JudgeCase{"well_below", 5200.0f, false, ShiftJudgement::Early},
                      JudgeCase{"just_below", 7399.9f, false, ShiftJudgement::Early},
                      JudgeCase{"on_the_lower_edge", 7400.0f, false, ShiftJudgement::Perfect},
                      JudgeCase{"inside", 7650.0f, false, ShiftJudgement::Perfect},
                      JudgeCase{"on_the_upper_edge", 7900.0f, false, ShiftJudgement::Perfect},
                      JudgeCase{"above", 7900.1f, false, ShiftJudgement::Late},
                      JudgeCase{"on_the_limiter_inside", 7700.0f, true, ShiftJudgement::Late},
                      JudgeCase{"on_the_limiter_below", 7300.0f, true, ShiftJudgement::Late}),
    [](const auto& info) { return info.param.name; });

TEST(DriveJudgementText, EachOutcomeHasItsOwnWords) {
    EXPECT_STREQ(LaunchBannerText(LaunchJudgement::Perfect), "PERFECT START");
    EXPECT_STREQ(LaunchBannerText(LaunchJudgement::TooSlow), "SLOW START");
    EXPECT_STREQ(LaunchBannerText(LaunchJudgement::TooMuch), "OVER-REV");
    EXPECT_STREQ(ShiftLabelText(ShiftJudgement::Perfect), "PERFECT SHIFT");
    EXPECT_STREQ(ShiftLabelText(ShiftJudgement::Early), "EARLY SHIFT");
    EXPECT_STREQ(ShiftLabelText(ShiftJudgement::Late), "LATE SHIFT");
}

}  // namespace
}  // namespace car
