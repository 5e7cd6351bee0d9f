/*
 * Builds a stage's default progress, replacing the whole list with races numbered from 1.
 */
#include "progress/player_data.h"

namespace progress {

PlayerData::PlayerData() : PlayerData(StageSettings{}) {}

PlayerData::PlayerData(const StageSettings& stage) {
    InitializeGameProgress(stage);
}

void PlayerData::InitializeGameProgress(const StageSettings& stage) {
    gameProgress = GameProgress();
    for (std::int32_t race = 1; race <= stage.raceCount; ++race)
        gameProgress.levelsData.push_back(LevelData{
            .stage_id = stage.stage_id, .race_id = race, .state = LevelRaceState::Locked});
    // front() needs a record to exist, so the stage's raceCount must be at least 1.
    gameProgress.levelsData.front().state = LevelRaceState::Unlocked;
}

}  // namespace progress
