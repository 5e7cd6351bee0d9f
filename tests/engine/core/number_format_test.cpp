/*
 * Checks two ways of writing numbers as text: a double with a fixed number of decimals, rounded by
 * its exact stored value, and a float with the fewest digits that read back as the same float.
 * Each has a table of cases and a parameterized test that makes one call per case and compares the
 * text.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/param_name.h"

namespace engine::testing {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// gtest finds this by argument-dependent lookup and uses it to describe a case when a test fails.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << " with " << c.decimals << " decimals";
}

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsTheExactValueHalfAwayFromZero) {
    // The stored binary value decides, not the literal. 2.675 is held as about
    // 2.67499999999999982, below the tie, and gives 2.67; 0.0005 is held slightly above its tie
    // and gives 0.001.
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// NaN and the infinities come out as words whatever the number of decimals. The case of 0.1 with
// 20 decimals prints digits of the stored value beyond those a double needs to read back.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        // Exact ties go away from zero, where printf and to_chars would go to even.
        FixedCase{0.125, 2, "0.13"}, FixedCase{0.0625, 3, "0.063"}, FixedCase{-0.125, 2, "-0.13"},
        FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"}, FixedCase{0.5, 0, "1"},
        // Values stored just below a tie round down; just above, up.
        FixedCase{1.005, 2, "1.00"}, FixedCase{2.675, 2, "2.67"}, FixedCase{9.995, 2, "9.99"},
        FixedCase{0.0005, 3, "0.001"},
        // Carries through nines into a new leading digit, also for negatives.
        FixedCase{9.999, 2, "10.00"}, FixedCase{99.5, 0, "100"}, FixedCase{-9.9999, 2, "-10.00"},
        // Padding, and a result of zero shows no minus sign.
        FixedCase{1.0, 3, "1.000"}, FixedCase{0.0, 2, "0.00"}, FixedCase{-0.0, 3, "0.000"},
        FixedCase{-0.001, 2, "0.00"}, FixedCase{-0.4, 0, "0"},
        // Far from 1: exact digits are still exact.
        FixedCase{1e21, 2, "1000000000000000000000.00"},
        FixedCase{0.1, 20, "0.10000000000000000555"}, FixedCase{5e-324, 3, "0.000"},
        FixedCase{123456.789, 1, "123456.8"}, FixedCase{std::nan(""), 2, "NaN"},
        FixedCase{kInf, 2, "Infinity"}, FixedCase{-kInf, 3, "-Infinity"}),
    redline_testing::PrintedName{});

struct ShortestCase {
    float value;
    const char* expected;
};

void PrintTo(const ShortestCase& c, std::ostream* os) {
    *os << c.expected;
}

class FormatShortestTest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(FormatShortestTest, GivesTheShortestTextThatReadsBack) {
    // Shortest is judged as a float: 0.1f widened to a double is about 0.10000000149, yet "0.1" is
    // enough to get the same float back.
    EXPECT_EQ(FormatShortest(GetParam().value), GetParam().expected);
}

constexpr float kInfF = std::numeric_limits<float>::infinity();

// The cases reach both ends of the finite range, from the smallest subnormal, 1e-45, to the
// largest float. Negative zero keeps its sign here, unlike in FormatFixed, because the text has to
// read back as the same value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatShortestTest,
    ::testing::Values(ShortestCase{0.1f, "0.1"}, ShortestCase{1.5f, "1.5"},
                      ShortestCase{-2.25f, "-2.25"}, ShortestCase{5.0f, "5"},
                      ShortestCase{16777216.0f, "16777216"}, ShortestCase{1e20f, "1e+20"},
                      ShortestCase{3.4028235e38f, "3.4028235e+38"}, ShortestCase{1e-45f, "1e-45"},
                      ShortestCase{-0.0f, "-0"}, ShortestCase{std::nanf(""), "NaN"},
                      ShortestCase{kInfF, "Infinity"}, ShortestCase{-kInfF, "-Infinity"}),
    [](const auto& info) {
        // The expected texts hold characters such as '.', '+' and '-', which gtest does not accept
        // in a test name, so they cannot serve as names directly.
        return redline_testing::ParamName("gives " + std::string(info.param.expected));
    });

}  // namespace
}  // namespace engine::testing
