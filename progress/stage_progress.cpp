/*
 * Answers what has been won, completed and opened in each stage. Every query goes through Of,
 * which takes stage 1 from the save singleton and builds a later stage on first request, from the
 * store if there is one, then keeps it in later_. WinRace changes that kept copy and passes real
 * changes on. The store should be set before pointers from Of are held, since setting it empties
 * later_.
 */
#include "progress/stage_progress.h"

#include "engine/core/app.h"
#include "progress/current_stage.h"
#include "progress/later_stage_store.h"
#include "progress/player_data.h"
#include "progress/user_preferences.h"

namespace progress {
namespace {

// The kept states as the records the grid and the results read, taken as they are: a stage that
// has grown a race since keeps no record of it, as a save from before the race was added.
GameProgress FromStates(std::int32_t stageId, const std::vector<LevelRaceState>& states) {
    GameProgress progress;
    for (std::size_t i = 0; i < states.size(); ++i)
        progress.levelsData.push_back({stageId, static_cast<std::int32_t>(i) + 1, states[i]});
    return progress;
}

}  // namespace

void StageProgress::KeepLaterStagesIn(LaterStageStore* store) {
    store_ = store;
    later_.clear();
}

GameProgress* StageProgress::Of(std::int32_t stageId) {
    if (stageId == kSavedStage) {
        UserPreferences* prefs = UserPreferences::Instance(app_);
        return prefs ? &prefs->playerData.gameProgress : nullptr;
    }
    const StageSettings* stage = app_.Service<CurrentStage>().Find(stageId);
    if (!stage) return nullptr;
    // One lookup both finds and inserts. Map nodes do not move, so a returned pointer survives
    // other stages being added, until later_ is cleared.
    auto [kept, made] = later_.try_emplace(stageId);
    if (!made) return &kept->second;
    if (!store_) {
        kept->second = PlayerData(*stage).gameProgress;
        return &kept->second;
    }
    if (!store_->StageRaces(stageId)) store_->OpenStage(stageId, stage->raceCount);
    const std::vector<LevelRaceState>* states = store_->StageRaces(stageId);
    // Read again after OpenStage; if the store still has no races for the stage, it starts from
    // the defaults.
    kept->second = states ? FromStates(stageId, *states) : PlayerData(*stage).gameProgress;
    return &kept->second;
}

bool StageProgress::WinRace(std::int32_t stageId, std::int32_t raceId) {
    GameProgress* progress = Of(stageId);
    if (!progress) return false;
    // The copy shows whether the win changed anything; an unchanged progress returns true without
    // any write.
    const GameProgress before = *progress;
    progress->OnLevelCompleted(raceId);
    if (*progress == before) return true;
    if (stageId == kSavedStage) {
        if (UserPreferences* prefs = UserPreferences::Instance(app_)) prefs->Save();
    } else if (store_) {
        store_->WinRace(stageId, raceId);
    }
    return true;
}

bool StageProgress::IsOpen(std::int32_t stageId) {
    if (stageId == kSavedStage) return true;
    const StageSettings* before = app_.Service<CurrentStage>().Find(stageId - 1);
    // Stage 3 needs stages 2 and 3 both known; 0 or a number past the end stays closed.
    if (!before || !app_.Service<CurrentStage>().Find(stageId)) return false;
    return IsCompleted(before->stage_id);
}

bool StageProgress::IsCompleted(std::int32_t stageId) {
    const StageSettings* stage = app_.Service<CurrentStage>().Find(stageId);
    const GameProgress* progress = stage ? Of(stageId) : nullptr;
    if (!progress) return false;
    // Counts by the authored raceCount, not the records: with 5 kept states and 6 races, race 6
    // has no record and the stage is not completed.
    for (std::int32_t race = 1; race <= stage->raceCount; ++race) {
        const LevelData* level = progress->GetLevelData(race);
        if (!level || level->state != LevelRaceState::Completed) return false;
    }
    return true;
}

void StageProgress::ResetLaterStages() {
    later_.clear();
    // Without this, the next Of would read the old wins back from the store.
    if (store_) store_->ResetStages();
}

}  // namespace progress
