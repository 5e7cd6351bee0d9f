/*
 * Runs the same numbers and texts through two charconv implementations and compares the outcomes.
 * For writing, one generated set of values per type goes through both, in each format, with and
 * without a precision, and the texts must be equal. For reading, a table of valid, partial and
 * malformed texts must give the same end position, error code and value. Two further tests stand
 * without the reference: a buffer that is too small, and floats written and read back.
 */
#include "web/include/float_charconv.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/param_name.h"

// The browser build's floating-point charconv against the desktop's standard library, which is the
// reference: every text and every parse must come out the same.
namespace web_compat::testing {
namespace {

constexpr std::array kFormats = {std::chars_format::general, std::chars_format::fixed,
                                 std::chars_format::scientific};

const char* FormatName(std::chars_format format) {
    return format == std::chars_format::fixed        ? "fixed"
           : format == std::chars_format::scientific ? "scientific"
                                                     : "general";
}

// The unsigned integer as wide as F, used to build values from raw bits and to compare them
// exactly.
template <class F>
using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;

template <class F>
std::vector<F> Values() {
    using Limits = std::numeric_limits<F>;
    // Hand-picked edges: both zeros, the limits of the type, and rounding cases. 0.5, 1.5 and 2.5
    // are exact ties at precision 0, while 9.995 has no exact binary form, so at precision 2 the
    // stored value decides the rounding.
    std::vector<F> values = {F(0),
                             -F(0),
                             F(1),
                             F(-1),
                             F(0.1),
                             F(0.5),
                             F(1.5),
                             F(2.5),
                             F(100),
                             F(1e20),
                             F(123456789),
                             F(0.995),
                             F(9.995),
                             F(1e-7),
                             F(12.5),
                             Limits::max(),
                             Limits::lowest(),
                             Limits::min(),
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             Limits::epsilon()};
    // The fixed seed makes a failure repeatable. Random bit patterns spread over all exponents,
    // which a uniform range would not; infinities and NaNs are dropped.
    std::mt19937_64 random(7);
    while (values.size() < 4000) {
        const F value = std::bit_cast<F>(static_cast<Bits<F>>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    // Numbers a game shows: times, speeds, revs.
    std::uniform_real_distribution<F> everyday(F(-10000), F(10000));
    for (int i = 0; i < 2000; ++i) values.push_back(everyday(random));
    return values;
}

// A null precision selects the shortest-text overload. It is a pointer because 0 is itself a
// precision to test. The longest text needed is about 350 characters: the lowest double in fixed
// format with 40 decimals.
template <class F>
std::string Standard(F value, std::chars_format format, const int* precision) {
    std::array<char, 1600> text;
    const auto result =
        precision ? std::to_chars(text.data(), text.data() + text.size(), value, format, *precision)
                  : std::to_chars(text.data(), text.data() + text.size(), value, format);
    return std::string(text.data(), result.ptr);
}

template <class F>
std::string Ours(F value, std::chars_format format, const int* precision) {
    std::array<char, 1600> text;
    const auto result =
        precision ? ToChars(text.data(), text.data() + text.size(), value, format, *precision)
                  : ToChars(text.data(), text.data() + text.size(), value, format);
    // An ASSERT cannot be used here, since it needs a function that returns void.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text.data(), result.ptr);
}

template <class F>
void ExpectShortestTextsMatch() {
    for (const F value : Values<F>()) {
        std::array<char, 64> text;
        const auto plain = std::to_chars(text.data(), text.data() + text.size(), value);
        // Both texts share one buffer: the reference starts at 0 and this one at 32. The shortest
        // text of a double takes at most 24 characters, so the second write does not touch the
        // first.
        const auto ours = ToChars(text.data() + 32, text.data() + text.size(), value);
        ASSERT_EQ(std::string(text.data() + 32, ours.ptr), std::string(text.data(), plain.ptr));
        for (const std::chars_format format : kFormats)
            ASSERT_EQ(Ours(value, format, nullptr), Standard(value, format, nullptr))
                << FormatName(format) << " of " << Standard(value, format, nullptr);
    }
}

// The types are run apart because the shortest text depends on the type: 0.1f gives 0.1, but
// widened to double it would need many more digits.
TEST(FloatCharconv, ShortestTextsMatchTheStandardLibrary) {
    ExpectShortestTextsMatch<float>();
    ExpectShortestTextsMatch<double>();
}

// Precision counts decimals in fixed and scientific but significant digits in general: 12.5 at 3
// gives 12.500, 1.250e+01 and 12.5. At 40 the digits go well past those that identify the value.
template <class F>
void ExpectPrecisionTextsMatch() {
    for (const F value : Values<F>())
        for (const int precision : {0, 1, 2, 3, 6, 9, 17, 40})
            for (const std::chars_format format : kFormats)
                ASSERT_EQ(Ours(value, format, &precision), Standard(value, format, &precision))
                    << FormatName(format) << " " << precision << " of "
                    << Standard(value, std::chars_format::general, nullptr);
}

TEST(FloatCharconv, TextsWithAPrecisionMatchTheStandardLibrary) {
    ExpectPrecisionTextsMatch<float>();
    ExpectPrecisionTextsMatch<double>();
}

// 123.25 needs six characters and four are available. The returned pointer must then be the
// buffer's end; the buffer's contents are left unchecked.
TEST(FloatCharconv, ATooSmallBufferIsRefused) {
    std::array<char, 4> text;
    const auto result = ToChars(text.data(), text.data() + text.size(), 123.25);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text.data() + text.size());
}

struct Parse {
    std::string_view text;
    friend void PrintTo(const Parse& parse, std::ostream* out) { *out << '"' << parse.text << '"'; }
};

class FloatFromChars : public ::testing::TestWithParam<Parse> {};

template <class F>
void ExpectParseMatches(std::string_view text, std::chars_format format) {
    // A failed parse leaves its output alone, so both start from the same 42 and a stray write on
    // failure shows up as a difference.
    F standard = F(42), ours = F(42);
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), standard, format);
    const auto actual = FromChars(text.data(), text.data() + text.size(), ours, format);
    EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << FormatName(format);
    EXPECT_EQ(actual.ec, expected.ec) << FormatName(format);
    // NaN never equals itself, so it is only checked for being one. Other values are compared by
    // bits, which tells -0 from 0.
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(ours)) << FormatName(format);
    else
        EXPECT_EQ(std::bit_cast<Bits<F>>(ours), std::bit_cast<Bits<F>>(standard))
            << FormatName(format);
}

TEST_P(FloatFromChars, MatchesTheStandardLibrary) {
    for (const std::chars_format format : kFormats) {
        ExpectParseMatches<float>(GetParam().text, format);
        ExpectParseMatches<double>(GetParam().text, format);
    }
}

// Several texts are read only in part: 12abc stops after 12, and 0x10 after the 0, as no hex
// format is used. A leading plus or space is refused. 1e-310 is too small for a float but is a
// subnormal double.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatFromChars,
    ::testing::Values(Parse{"1.5"}, Parse{"-0"}, Parse{"0.1"}, Parse{"12abc"}, Parse{".5"},
                      Parse{"5."}, Parse{"."}, Parse{"-"}, Parse{""}, Parse{"+1"}, Parse{" 1"},
                      Parse{"1e5"}, Parse{"1E-3x"}, Parse{"1e"}, Parse{"1e+"}, Parse{"2.5e+07"},
                      Parse{"inf"}, Parse{"-INFINITY"}, Parse{"infinit"}, Parse{"nan"},
                      Parse{"NaN(abc_1)"}, Parse{"nan(abc"}, Parse{"1e400"}, Parse{"-1e400"},
                      Parse{"1e-400"}, Parse{"1e-310"}, Parse{"0x10"},
                      Parse{"340282356779733661637539395458142568448"},
                      Parse{"0.000000000000000000000000000000000000000000001"}),
    [](const ::testing::TestParamInfo<Parse>& info) {
        // The index keeps test names unique even where two texts reduce to the same name.
        return std::to_string(info.index) + "_" + redline_testing::ParamName(info.param.text);
    });

// Every character written must be consumed, and the bits must match, so that negative zero keeps
// its sign as well.
TEST(FloatCharconv, EveryShortestTextReadsBackAsItsValue) {
    for (const float value : Values<float>()) {
        std::array<char, 64> text;
        const auto end = ToChars(text.data(), text.data() + text.size(), value).ptr;
        float back = 0.0f;
        const auto parsed = FromChars(text.data(), end, back);
        ASSERT_EQ(parsed.ptr, end);
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value));
    }
}

}  // namespace
}  // namespace web_compat::testing
