#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace career {

/// What the workshop can upgrade on the player's car.
enum class Upgrade {
    Engine,   ///< more acceleration in every gear
    Gearbox,  ///< a shorter gear engagement
    Launch,   ///< a wider perfect-start window
};

inline constexpr std::array<Upgrade, 3> kUpgrades = {Upgrade::Engine, Upgrade::Gearbox,
                                                     Upgrade::Launch};

/// Every upgrade goes from 0 (the stock part) to this level.
inline constexpr std::int32_t kMaxUpgradeLevel = 3;

/// The upgrade's name in career.json and in the economy's members: "engine".
constexpr std::string_view UpgradeName(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Engine:
            return "engine";
        case Upgrade::Gearbox:
            return "gearbox";
        case Upgrade::Launch:
            return "launch";
    }
    return "";
}

}  // namespace career
