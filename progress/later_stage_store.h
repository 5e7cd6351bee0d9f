#pragma once

#include <cstdint>
#include <vector>

#include "progress/level_race_state.h"

namespace progress {

/// Where the race states of the stages after the first outlive the run (the career's file; the
/// save keeps stage 1's). StageProgress reads a stage from it once and writes each win through.
class LaterStageStore {
public:
    /// Begins a stage of raceCount races: race 1 unlocked, the others locked. False, changing
    /// nothing, for a stage begun already.
    virtual bool OpenStage(std::int32_t stage, std::int32_t raceCount) = 0;
    /// The states of a begun stage's races 1 to N, or nullptr.
    virtual const std::vector<LevelRaceState>* StageRaces(std::int32_t stage) = 0;
    /// Marks the race completed and unlocks the next one unless it is completed already. False
    /// for a race of no begun stage.
    virtual bool WinRace(std::int32_t stage, std::int32_t race) = 0;
    /// Every stage starts over, not begun.
    virtual void ResetStages() = 0;

protected:
    ~LaterStageStore() = default;
};

}  // namespace progress
