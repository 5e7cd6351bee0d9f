/*
 * Puts the reset question up and, once confirmed, replaces the progress held by the save
 * singleton, resets the later stages, saves and redraws. The new progress must be in place before
 * Save and InitializeGrid, since both work from it.
 */
#include "menus/ui_reset_progress.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "menus/ui_select_race.h"
#include "progress/current_stage.h"
#include "progress/player_data.h"
#include "progress/stage_progress.h"
#include "progress/user_preferences.h"

namespace menus {

void UI_ResetProgress::AskToConfirm() {
    confirmPanel->SetActive(true);
}

void UI_ResetProgress::CancelReset() {
    confirmPanel->SetActive(false);
}

void UI_ResetProgress::ConfirmReset() {
    confirmPanel->SetActive(false);
    progress::UserPreferences* prefs = progress::UserPreferences::Instance(GetApp());
    // The singleton's own warning has said why there is none; there is nothing to reset.
    if (!prefs) return;
    // The saved stage's settings shape the fresh progress; when that stage is not found, a default
    // PlayerData takes its place.
    const progress::StageSettings* saved =
        GetApp().Service<progress::CurrentStage>().Find(progress::StageProgress::kSavedStage);
    prefs->playerData = saved ? progress::PlayerData(*saved) : progress::PlayerData();
    GetApp().Service<progress::StageProgress>().ResetLaterStages();
    engine::Log::Info("Progress reset: every race is locked again but the first");
    prefs->Save();
    if (raceGrid) raceGrid->InitializeGrid();
}

}  // namespace menus
