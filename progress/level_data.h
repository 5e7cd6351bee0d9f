#pragma once

#include <cstdint>

#include "progress/level_race_state.h"

namespace progress {

/// The saved record of one race. Field names are the save file's member names.
struct LevelData {
    std::int32_t stage_id = 0;  ///< the stage the race belongs to, counted from 1
    std::int32_t race_id = 0;   ///< the race's number, counted from 1: the key used everywhere
    LevelRaceState state = LevelRaceState::Locked;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace progress
