#include "progress/stage_progress.h"

#include "engine/core/app.h"
#include "progress/current_stage.h"
#include "progress/player_data.h"
#include "progress/user_preferences.h"

namespace progress {

GameProgress* StageProgress::Of(std::int32_t stageId) {
    if (stageId == kSavedStage) {
        UserPreferences* prefs = UserPreferences::Instance(app_);
        return prefs ? &prefs->playerData.gameProgress : nullptr;
    }
    const StageSettings* stage = app_.Service<CurrentStage>().Find(stageId);
    if (!stage) return nullptr;
    auto [kept, made] = later_.try_emplace(stageId);
    if (made) kept->second = PlayerData(*stage).gameProgress;
    return &kept->second;
}

bool StageProgress::IsOpen(std::int32_t stageId) {
    if (stageId == kSavedStage) return true;
    const StageSettings* before = app_.Service<CurrentStage>().Find(stageId - 1);
    if (!before || !app_.Service<CurrentStage>().Find(stageId)) return false;
    const GameProgress* progress = Of(before->stage_id);
    if (!progress) return false;
    for (std::int32_t race = 1; race <= before->raceCount; ++race) {
        const LevelData* level = progress->GetLevelData(race);
        if (!level || level->state != LevelRaceState::Completed) return false;
    }
    return true;
}

}  // namespace progress
