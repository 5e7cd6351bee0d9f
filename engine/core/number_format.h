#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

/// The value with exactly `decimals` digits after a point ("F2" for 2), rounded half away from
/// zero on the exact binary value: 0.125 gives "0.13", 1.005 (stored as 1.00499...) gives "1.00".
/// Never locale-dependent; a result that rounds to zero drops its minus sign. NaN and the
/// infinities give "NaN", "Infinity" and "-Infinity". decimals is clamped to 0..99.
std::string FormatFixed(double value, int decimals);

/// The shortest text that reads back as the same float ("0.1", "1.5", "1e+20"); NaN and the
/// infinities give "NaN", "Infinity" and "-Infinity".
std::string FormatShortest(float value);

/// Writes what std::to_chars(first, last, value, std::chars_format::fixed, 0) writes. Readouts
/// redrawn every frame hold whole numbers, and for a whole number that fits an int64 the integer
/// formatter gives the same digits at a fraction of the cost; any other value (-0, NaN, a
/// fraction) goes to the float formatter.
template <class F>
std::to_chars_result WholeToChars(char* first, char* last, F value) {
    static_assert(std::is_floating_point_v<F>);
    if (value > F(-0x1p63) && value < F(0x1p63)) {
        const auto whole = static_cast<int64_t>(value);
        if (static_cast<F>(whole) == value && (whole != 0 || !std::signbit(value)))
            return std::to_chars(first, last, whole);
    }
    return std::to_chars(first, last, value, std::chars_format::fixed, 0);
}

}  // namespace engine
