#include "hud/time_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace hud {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct WholeCase {
    float seconds;
    int minDigits;
    const char* text;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.seconds << " with " << c.minDigits << " digits";
}

class TimeTextWholeSeconds : public ::testing::TestWithParam<WholeCase> {};

// Appends behind what the buffer holds, so a caller can assemble a readout in one string.
TEST_P(TimeTextWholeSeconds, AppendsTheFloorPaddedAfterTheSign) {
    std::string out = "<";
    AppendWholeSeconds(out, GetParam().seconds, GetParam().minDigits);
    EXPECT_EQ(out, std::string("<").append(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTextWholeSeconds,
                         ::testing::Values(WholeCase{0.0f, 2, "00"}, WholeCase{9.5f, 2, "09"},
                                           WholeCase{100.25f, 2, "100"}, WholeCase{3.0f, 1, "3"},
                                           // The floor, not the nearest: 2.994 stays 2...
                                           WholeCase{2.994f, 1, "2"}, WholeCase{0.07f, 1, "0"},
                                           // ... but hundredths that round to 100 carry.
                                           WholeCase{2.996f, 1, "3"}, WholeCase{12.996f, 2, "13"},
                                           WholeCase{99.996f, 2, "100"},
                                           // Below zero the floor is the second it rounds to.
                                           WholeCase{-0.996f, 1, "-1"}, WholeCase{-0.25f, 1, "-1"},
                                           WholeCase{-0.25f, 2, "-01"}, WholeCase{-3.0f, 2, "-03"},
                                           WholeCase{-0.0f, 2, "00"},
                                           // Far beyond any int: still the exact float.
                                           WholeCase{1e20f, 2, "100000002004087734272"},
                                           WholeCase{std::numeric_limits<float>::max(), 2,
                                                     "340282346638528859811704183484516925440"},
                                           // No number: dashes in the digits' places.
                                           WholeCase{kInfinity, 2, "--"},
                                           WholeCase{-kInfinity, 2, "--"}, WholeCase{kNaN, 2, "--"},
                                           WholeCase{kNaN, 3, "---"},
                                           // Two at least: one would read as a minus sign.
                                           WholeCase{kInfinity, 1, "--"}));

struct HundredthsCase {
    float seconds;
    const char* text;
};

void PrintTo(const HundredthsCase& c, std::ostream* os) {
    *os << c.seconds << " gives " << c.text;
}

class TimeTextHundredths : public ::testing::TestWithParam<HundredthsCase> {};

TEST_P(TimeTextHundredths, AppendsTheRoundedRemainderWithTwoDigitsAtLeast) {
    std::string out = "<";
    AppendHundredths(out, GetParam().seconds);
    EXPECT_EQ(out, std::string("<").append(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeTextHundredths,
    ::testing::Values(
        HundredthsCase{0.0f, "00"}, HundredthsCase{3.0f, "00"}, HundredthsCase{9.5f, "50"},
        HundredthsCase{0.07f, "07"}, HundredthsCase{100.5f, "50"}, HundredthsCase{0.994f, "99"},
        // A remainder of 0.995 or more went into the whole seconds: never three digits.
        HundredthsCase{0.995f, "00"}, HundredthsCase{2.996f, "00"}, HundredthsCase{12.996f, "00"},
        HundredthsCase{-0.996f, "00"},
        // Exact halves go away from zero, where rounding to even would differ.
        HundredthsCase{0.125f, "13"}, HundredthsCase{0.375f, "38"},
        // The remainder keeps the sign of the time.
        HundredthsCase{-0.25f, "-25"}, HundredthsCase{-0.125f, "-13"}, HundredthsCase{-2.5f, "-50"},
        HundredthsCase{-0.07f, "-07"}, HundredthsCase{-0.001f, "00"},
        // Whole beyond a float's fractions.
        HundredthsCase{1e20f, "00"}, HundredthsCase{std::numeric_limits<float>::max(), "00"},
        // No number has no remainder.
        HundredthsCase{kInfinity, "--"}, HundredthsCase{-kInfinity, "--"},
        HundredthsCase{kNaN, "--"}),
    redline_testing::PrintedName{});

using testing::TimeReadout;

class TimeTextReadouts : public ::testing::TestWithParam<TimeReadout> {};

// The two halves of a readout come from the same rounding, so the seconds take the carry that
// the hundredths give up.
TEST_P(TimeTextReadouts, TheSecondsAndHundredthsReadTheTimeRoundedToTheHundredth) {
    std::string whole;
    AppendWholeSeconds(whole, GetParam().seconds, 1);
    std::string hundredths;
    AppendHundredths(hundredths, GetParam().seconds);
    EXPECT_EQ(whole, GetParam().whole);
    EXPECT_EQ(hundredths, GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTextReadouts, ::testing::ValuesIn(testing::kTimeReadouts),
                         redline_testing::PrintedName{});

}  // namespace
}  // namespace hud
