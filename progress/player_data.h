#pragma once

#include "progress/game_progress.h"
#include "progress/stage_settings.h"

namespace progress {

/// The root of the save file: the player's progress.
class PlayerData {
public:
    /// The save's own default progress, for an app that knows no stage: six races of stage 1,
    /// race 1 unlocked, the others locked.
    PlayerData();
    /// The default progress of this stage: each of its races in order, the first unlocked.
    explicit PlayerData(const StageSettings& stage);

    GameProgress gameProgress;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    void InitializeGameProgress(std::int32_t stageId, std::int32_t raceCount);
};

}  // namespace progress
