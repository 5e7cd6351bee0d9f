#include "engine/core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr int kMaxDecimals = 99;
// A double has at most 309 integer digits, and 53 - exponent fractional ones (1126 for the
// smallest subnormal); sign, point and slack for the rounding carry fit in the rest.
constexpr int kMaxExactFraction = 1126;
constexpr std::size_t kBufferSize = 1 + 309 + 1 + kMaxExactFraction + 16;

std::string_view NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Fractional digits that print the value exactly: its lowest set bit is 2^(exponent - 53).
int ExactFractionDigits(double value) {
    if (value == 0.0) return 0;
    int exponent = 0;
    std::frexp(value, &exponent);
    return std::max(0, 53 - exponent);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::string(NonFiniteText(value));
    decimals = std::clamp(decimals, 0, kMaxDecimals);

    // Exact digits first (to_chars would round ties to even), then round the text itself: with
    // exact digits the remainder is at least half exactly when the first dropped digit is >= 5.
    // buffer[0] is spare room for a carry out of the leading digit ("9.99" -> "10.0").
    std::array<char, kBufferSize> buffer;
    char* const text = buffer.data() + 1;
    const int precision = std::max(decimals + 1, ExactFractionDigits(value));
    const auto printed = std::to_chars(text, buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, precision);
    const bool negative = *text == '-';
    char* first = negative ? text + 1 : text;
    char* const point = std::find(first, printed.ptr, '.');
    char* const dropped = point + 1 + decimals;
    char* const end = decimals == 0 ? point : dropped;

    if (*dropped >= '5') {
        char* digit = end - 1;
        for (; digit >= first && (*digit == '9' || *digit == '.'); --digit)
            if (*digit == '9') *digit = '0';
        if (digit >= first) {
            ++*digit;
        } else {
            *--first = '1';  // over the sign, which moves to the spare room below
        }
    }

    const bool zero = std::all_of(first, end, [](char c) { return c == '0' || c == '.'; });
    if (negative && !zero) *--first = '-';
    return std::string(first, end);
}

std::string FormatShortest(float value) {
    if (!std::isfinite(value)) return std::string(NonFiniteText(value));
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace engine
