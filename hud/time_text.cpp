#include "hud/time_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "engine/core/number_format.h"

namespace hud {
namespace {

// Appends a whole number, zero-padded to minDigits after its sign. Formatting the double itself
// rather than an int cast keeps any float in range.
void AppendPadded(std::string& out, double whole, int minDigits) {
    char buffer[64];  // the largest float has 39 digits
    const auto result = engine::WholeToChars(buffer, buffer + sizeof buffer, std::fabs(whole));
    const std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
    if (whole < 0.0) out.push_back('-');
    const auto padding = static_cast<std::ptrdiff_t>(minDigits) - std::ssize(digits);
    if (padding > 0) out.append(static_cast<size_t>(padding), '0');
    out.append(digits);
}

struct Shown {
    double whole;
    float hundredths;
};

// A finite time as its two readouts show it.
Shown Split(float seconds) {
    // In float, like the clocks it reads: a double product could round a fraction differently.
    const float hundredths = std::round(std::fmod(seconds, 1.0f) * 100.0f);
    const double whole = std::floor(seconds);
    if (hundredths >= 100.0f) return {whole + 1.0, 0.0f};
    // Below zero the floor is already the second that -0.996 rounds to.
    if (hundredths <= -100.0f) return {whole, 0.0f};
    return {whole, hundredths};
}

}  // namespace

void AppendWholeSeconds(std::string& out, float seconds, int minDigits) {
    if (!std::isfinite(seconds)) {
        out.append(static_cast<size_t>(std::max(minDigits, 2)), '-');
        return;
    }
    AppendPadded(out, Split(seconds).whole, minDigits);
}

void AppendHundredths(std::string& out, float seconds) {
    if (!std::isfinite(seconds)) {
        out.append("--");
        return;
    }
    AppendPadded(out, Split(seconds).hundredths, 2);
}

}  // namespace hud
