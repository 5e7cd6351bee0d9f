#include "career/pay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_format.h"

namespace career {
namespace {

// No base beyond this is paid, however far the stages go: the sum of a race's lines stays far
// from the limits of the cash it is added to.
constexpr double kMaxBase = 1e12;

// The amount rounded to the nearest multiple of step (a step below 1 counts as 1).
std::int64_t RoundedToStep(double amount, std::int64_t step) {
    const auto unit = static_cast<double>(std::max<std::int64_t>(step, 1));
    const double clamped = std::clamp(amount, 0.0, kMaxBase);
    return static_cast<std::int64_t>(std::llround(clamped / unit)) *
           static_cast<std::int64_t>(unit);
}

double RaceBase(const RaceOutcome& outcome, const Economy& economy) {
    const int race = std::max(outcome.race, 1);
    const int stage = std::max(outcome.stage, 1);
    return static_cast<double>(economy.winBase) *
           std::pow(static_cast<double>(economy.raceGrowth), race - 1) *
           std::pow(static_cast<double>(economy.stageGrowth), stage - 1);
}

// Whole tenths of the lead. A lead taken between two float race times (12.3 - 12.0 is
// 0.2999992) still counts the tenth it is a hair short of.
constexpr double kLeadTolerance = 1e-4;

std::int64_t WholeTenths(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::int64_t>(std::floor((std::min(seconds, 1e9) + kLeadTolerance) * 10.0));
}

// Tenths times the rate, capped, without a product that could overflow on the way.
std::int64_t MarginBonus(std::int64_t tenths, const Economy& economy) {
    const std::int64_t perTenth = economy.marginBonusPerTenth;
    if (tenths <= 0 || perTenth <= 0 || economy.marginBonusCap <= 0) return 0;
    if (tenths > economy.marginBonusCap / perTenth) return economy.marginBonusCap;
    return tenths * perTenth;
}

}  // namespace

Pay PayFor(const RaceOutcome& outcome, const Economy& economy) {
    Pay pay;
    const double base = RaceBase(outcome, economy);
    if (outcome.won)
        pay.lines.push_back({"Win", RoundedToStep(base, economy.payStep)});
    else
        pay.lines.push_back(
            {"Consolation",
             std::max(RoundedToStep(base * static_cast<double>(economy.lossShare), economy.payStep),
                      economy.payStep)});
    if (outcome.perfectStart && economy.perfectStartBonus > 0)
        pay.lines.push_back({"Perfect start", economy.perfectStartBonus});
    if (outcome.perfectShifts > 0 && economy.perfectShiftBonus > 0)
        pay.lines.push_back({"Perfect shifts (" + std::to_string(outcome.perfectShifts) + ")",
                             economy.perfectShiftBonus * outcome.perfectShifts});
    if (outcome.won) {
        const std::int64_t tenths = WholeTenths(outcome.marginSeconds);
        const std::int64_t bonus = MarginBonus(tenths, economy);
        // A lead without end (an opponent short of the line) is shown as the lead it pays for.
        const std::int64_t paidTenths =
            std::isfinite(outcome.marginSeconds)
                ? tenths
                : bonus / std::max<std::int64_t>(economy.marginBonusPerTenth, 1);
        if (bonus > 0)
            pay.lines.push_back(
                {"Lead of " + engine::FormatFixed(static_cast<double>(paidTenths) / 10.0, 1) + " s",
                 bonus});
    }
    for (const Pay::Line& line : pay.lines) pay.total += line.amount;
    return pay;
}

}  // namespace career
