#pragma once

#include <cstdint>
#include <vector>

#include "progress/level_data.h"

namespace progress {

/// The player's progress: one record per race, in race order by default, in the file's order when
/// loaded. A GameProgress made on its own has an empty list.
class GameProgress {
public:
    std::vector<LevelData> levelsData;

    /// The first record with this race number, in list order, or nullptr. The record itself is
    /// handed out: callers change its state in place.
    LevelData* GetLevelData(std::int32_t raceId);
    const LevelData* GetLevelData(std::int32_t raceId) const;

    /// Marks the race completed and unlocks the race numbered one above it, if there is one and it
    /// is not completed already. A
    /// race without a record (only an edited save file has such gaps) changes nothing and is
    /// reported as a warning. Does not save.
    void OnLevelCompleted(std::int32_t raceId);

    friend bool operator==(const GameProgress&, const GameProgress&) = default;
};

}  // namespace progress
