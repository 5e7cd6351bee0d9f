#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "career/upgrade.h"

namespace career {

/// Every number of the career's money and upgrades, so that they can be tuned (and later authored
/// as data, ReadEconomy) without touching the rules. Money is whole units of cash. Arrays "per
/// level" hold levels 1, 2 and 3 in that order; level 0 is the stock car, which costs nothing and
/// changes nothing.
struct Economy {
    // --- Pay (career/pay.h) ---
    /// A win of stage 1's race 1.
    std::int64_t winBase = 500;
    /// Each race of a stage pays this many times the race before it (race 6 about 3 x race 1).
    float raceGrowth = 1.25f;
    /// Each stage pays this many times the stage before it, race for race.
    float stageGrowth = 2.0f;
    /// Win and consolation amounts are rounded to the nearest multiple of this.
    std::int64_t payStep = 10;
    std::int64_t perfectStartBonus = 150;
    std::int64_t perfectShiftBonus = 50;
    /// Per whole tenth of a second of the winner's lead...
    std::int64_t marginBonusPerTenth = 25;
    /// ...up to this much (a one-second lead).
    std::int64_t marginBonusCap = 250;
    /// A loss pays this share of the race's win, and at least payStep, so that a player stuck on a
    /// race still earns towards the upgrade that gets them past it.
    float lossShare = 0.2f;

    // --- Upgrade prices, per level: what buying that level costs ---
    std::array<std::int64_t, kMaxUpgradeLevel> enginePrices = {1500, 3500, 7000};
    std::array<std::int64_t, kMaxUpgradeLevel> gearboxPrices = {1000, 2500, 5000};
    std::array<std::int64_t, kMaxUpgradeLevel> launchPrices = {800, 2000, 4000};

    // --- Upgrade effects, per level (career/upgrades.h) ---
    /// Every gear's acceleration is multiplied by this. A faster climb shortens each gear's green
    /// (the time a shift is perfect), which must outlast a person's reaction with its frames,
    /// 0.35 s, at every level: the shipped first gear's green (0.383 s driven at 60 frames a
    /// second) leaves room for about 5 %. At 6 % it is down to 0.350 s.
    std::array<float, kMaxUpgradeLevel> engineAcceleration = {1.015f, 1.03f, 1.045f};
    /// The gear engagement time (gearChangeTimeRange.x) is multiplied by this...
    std::array<float, kMaxUpgradeLevel> gearboxEngagement = {0.85f, 0.7f, 0.55f};
    /// ...but an upgrade takes it no lower than this, in seconds: a gearbox still takes a moment.
    float minEngagementSeconds = 0.1f;
    /// The perfect-start window grows by this many RPM on each side, inside 0 to maxEngineRPM.
    std::array<float, kMaxUpgradeLevel> launchWidening = {150.0f, 300.0f, 450.0f};

    /// What buying this level of the upgrade costs; 0 for level 0 or a level beyond the top.
    std::int64_t Price(Upgrade upgrade, std::int32_t level) const {
        if (level < 1 || level > kMaxUpgradeLevel) return 0;
        const auto index = static_cast<std::size_t>(level - 1);
        switch (upgrade) {
            case Upgrade::Engine:
                return enginePrices[index];
            case Upgrade::Gearbox:
                return gearboxPrices[index];
            case Upgrade::Launch:
                break;
        }
        return launchPrices[index];
    }

    friend bool operator==(const Economy&, const Economy&) = default;
};

}  // namespace career
