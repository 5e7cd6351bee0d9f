#pragma once

#include <cstdint>
#include <vector>

#include "car/ai_setup.h"
#include "engine/core/asset.h"

namespace car {

/// The opponent setups, one per race.
class ListOfAISetups : public engine::Asset {
public:
    std::vector<AISetup> aiSetups;

    /// The first setup in list order for this race, or nullptr.
    const AISetup* GetSetup(int32_t raceId) const {
        for (const AISetup& setup : aiSetups)
            if (setup.raceId == raceId) return &setup;
        return nullptr;
    }
};

}  // namespace car
