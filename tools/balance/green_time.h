#pragma once

#include <optional>
#include <string>
#include <vector>

#include "career/upgrade_levels.h"
#include "engine/assets/asset_database.h"
#include "engine/core/vector2.h"

namespace game {

/// How long a gear's green lasts for a perfectly launched car: the time in which a tap is judged
/// perfect, from the needle entering the green to the engine reaching the limiter.
struct GreenTime {
    int gear = 0;  // the gear shifted out of
    engine::Vector2 green;
    /// Game seconds from the first frame the needle stood in the green, for good, to the first
    /// frame on the limiter; none when the car never got there in that gear.
    std::optional<double> seconds;
};

/// Drives race 1 with seed 1 at frames of dt, in the player's car with these upgrades, launched in
/// the middle of the perfect-start window and shifting only once the limiter has the engine, and
/// watches the needle frame by frame: one entry for every gear with a gear above it, by gear id.
/// The database must be one that no other race is using at the same time; dataDir must exist.
std::vector<GreenTime> MeasureGreenTimes(const engine::AssetDatabase& db,
                                         const std::string& dataDir, float dt,
                                         const career::UpgradeLevels& upgrades = {});

}  // namespace game
