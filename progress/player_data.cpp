#include "progress/player_data.h"

namespace progress {

PlayerData::PlayerData() {
    InitializeGameProgress();
}

void PlayerData::InitializeGameProgress() {
    gameProgress = GameProgress();
    for (std::int32_t race = 1; race <= kRaceCount; ++race)
        gameProgress.levelsData.push_back(
            LevelData{.stage_id = 1, .race_id = race, .state = LevelRaceState::Locked});
    gameProgress.levelsData.front().state = LevelRaceState::Unlocked;
}

}  // namespace progress
