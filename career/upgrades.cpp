/*
 * Builds an upgraded drivetrain in two steps: the stock fields are copied over whatever out held,
 * then each bought level changes its own field in out. Because of the copy, fitting the same
 * separate out again starts from stock values instead of stacking factors.
 */
#include "career/upgrades.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace career {
namespace {

// The per-level entry of a level, or nullptr for the stock part.
template <class T>
const T* AtLevel(const std::array<T, kMaxUpgradeLevel>& perLevel, std::int32_t level) {
    // Level 1 reads entry 0 and level 3 entry 2; a level of 5 is taken as 3.
    const std::int32_t clamped = std::clamp(level, 0, kMaxUpgradeLevel);
    return clamped == 0 ? nullptr : &perLevel[static_cast<std::size_t>(clamped - 1)];
}

}  // namespace

void UpgradeDrivetrain(const car::DrivetrainSettings& stock, const UpgradeLevels& levels,
                       const Economy& economy, car::DrivetrainSettings& out) {
    if (&out != &stock) {
        out.maxEngineRPM = stock.maxEngineRPM;
        out.neutralRPMIncreaseRate = stock.neutralRPMIncreaseRate;
        out.neutralRPMDecreaseRate = stock.neutralRPMDecreaseRate;
        out.perfectStartRPMRate = stock.perfectStartRPMRate;
        out.gears = stock.gears;
        out.gearChangeTimeRange = stock.gearChangeTimeRange;
    }
    if (const float* factor = AtLevel(economy.engineAcceleration, levels.engine))
        for (car::Gear& gear : out.gears) gear.acceleration *= *factor;
    if (const float* factor = AtLevel(economy.gearboxEngagement, levels.gearbox)) {
        float& engagement = out.gearChangeTimeRange.x;
        // With minEngagementSeconds at 0.1, a factor of 0.5 takes 0.15 to 0.1, not 0.075, while a
        // stock 0.08 is its own floor and stays 0.08.
        const float floor = std::min(engagement, economy.minEngagementSeconds);
        engagement = std::max(engagement * *factor, floor);
    }
    if (const float* widening = AtLevel(economy.launchWidening, levels.launch)) {
        engine::Vector2& window = out.perfectStartRPMRate;
        const auto max = static_cast<float>(out.maxEngineRPM);
        window.x = std::max(window.x - *widening, 0.0f);
        window.y = std::min(window.y + *widening, max);
    }
}

}  // namespace career
