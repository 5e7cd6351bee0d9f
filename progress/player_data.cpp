/*
 * Builds a fresh progress list from a stage's number and race count, with one helper behind both
 * constructors.
 */
#include "progress/player_data.h"

namespace progress {
namespace {

constexpr std::int32_t kDefaultStage = 1;
constexpr std::int32_t kDefaultRaceCount = 6;

}  // namespace

PlayerData::PlayerData() {
    InitializeGameProgress(kDefaultStage, kDefaultRaceCount);
}

PlayerData::PlayerData(const StageSettings& stage) {
    InitializeGameProgress(stage.stage_id, stage.raceCount);
}

void PlayerData::InitializeGameProgress(std::int32_t stageId, std::int32_t raceCount) {
    gameProgress = GameProgress();
    for (std::int32_t race = 1; race <= raceCount; ++race)
        gameProgress.levelsData.push_back(
            LevelData{.stage_id = stageId, .race_id = race, .state = LevelRaceState::Locked});
    // A race count of 0 or less leaves the list empty, and front() on an empty vector is
    // undefined.
    if (!gameProgress.levelsData.empty())
        gameProgress.levelsData.front().state = LevelRaceState::Unlocked;
}

}  // namespace progress
