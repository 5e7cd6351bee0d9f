#pragma once

#include "engine/core/asset.h"
#include "engine/core/random.h"

namespace car {

/// The opponent driver's reaction time and shift points for one race.
class AISettings : public engine::Asset {
public:
    /// Reaction delay after the countdown, in seconds.
    float startReactionDelay_min = 0.0f;
    float startReactionDelay_max = 0.0f;
    /// Shift point, in percent of the upper bound of the gear's perfect-change window.
    float perfectGearChance_min = 0.0f;
    float perfectGearChance_max = 0.0f;

    /// A fresh draw in [min, max] from the shared generator.
    float GetStartReactionDelay(engine::Random& random) const {
        return random.Range(startReactionDelay_min, startReactionDelay_max);
    }
    /// A fresh draw in [min, max] from the shared generator.
    float GetPerfectGearChance(engine::Random& random) const {
        return random.Range(perfectGearChance_min, perfectGearChance_max);
    }
};

}  // namespace car
