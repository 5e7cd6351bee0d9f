#include "hud/cash_text.h"

namespace hud {

std::string CashText(std::int64_t cash) {
    // Through the unsigned type, so that the most negative amount has digits too.
    const bool negative = cash < 0;
    std::uint64_t left =
        negative ? 0u - static_cast<std::uint64_t>(cash) : static_cast<std::uint64_t>(cash);
    std::string digits;
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            digits.push_back(',');
            inGroup = 0;
        }
        digits.push_back(static_cast<char>('0' + left % 10));
        left /= 10;
        ++inGroup;
    } while (left > 0);
    std::string text = negative ? "-$" : "$";
    text.append(digits.rbegin(), digits.rend());
    return text;
}

}  // namespace hud
