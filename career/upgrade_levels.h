#pragma once

#include <cstdint>

#include "career/upgrade.h"

namespace career {

/// The level of each upgrade the player has bought, 0 (stock) to kMaxUpgradeLevel.
struct UpgradeLevels {
    std::int32_t engine = 0;
    std::int32_t gearbox = 0;
    std::int32_t launch = 0;

    std::int32_t& Of(Upgrade upgrade) {
        switch (upgrade) {
            case Upgrade::Engine:
                return engine;
            case Upgrade::Gearbox:
                return gearbox;
            case Upgrade::Launch:
                break;
        }
        return launch;
    }
    std::int32_t Of(Upgrade upgrade) const { return const_cast<UpgradeLevels*>(this)->Of(upgrade); }

    friend bool operator==(const UpgradeLevels&, const UpgradeLevels&) = default;
};

}  // namespace career
