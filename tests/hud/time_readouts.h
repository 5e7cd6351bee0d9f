#pragma once

#include <ostream>
#include <string>

namespace hud::testing {

/// A time and its two readouts: the whole seconds without padding and the hundredths. Every text
/// that shows a time assembles it from these, so each of them is checked against the same table.
struct TimeReadout {
    float seconds;
    const char* whole;
    const char* hundredths;

    /// As the results rows, the slip and the grid show it: "11.00".
    std::string RowText() const {
        std::string text = std::string(whole).size() < 2 ? "0" : "";
        return text.append(whole).append(".").append(hundredths);
    }
};

inline void PrintTo(const TimeReadout& r, std::ostream* os) {
    *os << r.seconds << " reads " << r.whole << "." << r.hundredths;
}

/// Just below a whole second the hundredths round to 100: they carry into the seconds, so that no
/// readout ever shows 100 hundredths.
inline constexpr TimeReadout kTimeReadouts[] = {
    {0.995f, "1", "00"}, {10.996f, "11", "00"}, {59.999f, "60", "00"},  {99.996f, "100", "00"},
    {0.994f, "0", "99"}, {10.994f, "10", "99"}, {11.23f, "11", "23"},   {9.5f, "9", "50"},
    {0.07f, "0", "07"},  {0.0f, "0", "00"},     {100.25f, "100", "25"}, {0.125f, "0", "13"},
};

}  // namespace hud::testing
