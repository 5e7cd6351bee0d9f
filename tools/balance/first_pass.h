#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "career/economy.h"
#include "career/upgrade_levels.h"
#include "tools/balance/balance_settings.h"

namespace game {

/// What a win of one race pays a driver who wins it as it usually does.
struct RacePay {
    int stage = 0;
    int race = 0;
    int wins = 0;  // of the seeds raced
    /// The median pay of the winning seeds (the lower middle one of an even count); none when no
    /// seed won.
    std::optional<std::int64_t> pay;
};

/// What the upgrades are bought for: on the last stage, a driver who wins each of a span of races
/// at least this share of the seeds.
struct UpgradeTarget {
    struct Need {
        int firstRace;  // 0: the stage's last race
        int lastRace;   // 0: the stage's last race
        int percent;    // of the seeds, rounded up to whole wins
    };
    const char* profile;
    std::vector<Need> needs;  // the one most likely to fail first
};

/// The lab's targets: a `reactor` who has won every race before the last one once wins that one
/// at least half the time and the stage's first three most of the time; a `good` driver beats every
/// rival of the stage every time.
std::vector<UpgradeTarget> UpgradeTargets();

/// Every combination of levels from 0 to career::kMaxUpgradeLevel, cheapest first by the
/// economy's prices; a tie keeps engine, then gearbox, then launch levels ascending.
std::vector<career::UpgradeLevels> UpgradeSetsByPrice(const career::Economy& economy);

/// What buying every level up to these costs.
std::int64_t PriceOf(const career::UpgradeLevels& levels, const career::Economy& economy);

/// "redline balance --economy": a first pass through the career (the `reactor` in the stock car
/// wins every race of every stage but the last stage's last one once, each win paid as RacePay
/// says over seeds 1 to settings.seeds), then for each UpgradeTarget the cheapest set of upgrades
/// with which its driver reaches it over those seeds, printed as Markdown lines; the last one
/// names the upgrades a first pass pays for: the `reactor` target's cheapest, when the pass earns
/// enough. Returns the exit status.
int RunEconomy(const BalanceSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace game
