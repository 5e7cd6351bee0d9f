/*
 * Shows one stage's races and steers the grid's visibility. Drawing and fading are separate:
 * InitializeGrid passes each race's saved state to its button, at start and again after a reset,
 * while the two event handlers only change the canvas group. The stage handler reads the current
 * stage from the service, so that must be set before the event is raised, as the carousel does.
 */
#include "menus/ui_select_race.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "menus/ui_race_element.h"
#include "progress/current_stage.h"
#include "progress/stage_progress.h"

namespace menus {

void UI_SelectRace::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
}

void UI_SelectRace::Start() {
    InitializeGrid();
}

void UI_SelectRace::InitializeGrid() {
    for (UI_RaceElement* element : raceElements) {
        progress::GameProgress* progress = GetApp().Service<progress::StageProgress>().Of(stage_id);
        // Without the save singleton (already destroyed) the buttons keep their authored look.
        if (!progress) return;
        // Matched by the button's race number, not by its place in raceElements, so the order of
        // the list does not matter.
        const progress::LevelData* level = progress->GetLevelData(element->RaceID());
        if (!level) {
            std::string message = "[UI_SelectRace] Race ";
            message.append(std::to_string(element->RaceID()))
                .append(" has no saved progress; its button keeps its authored look");
            engine::Log::Warning(message);
            // One race without data does not stop the rest from being drawn.
            continue;
        }
        switch (level->state) {
            case progress::LevelRaceState::Locked:
                element->SetAsLocked();
                break;
            case progress::LevelRaceState::Unlocked:
                element->SetAsUnlocked();
                break;
            case progress::LevelRaceState::Completed:
                element->SetAsCompleted();
                break;
            default:
                break;
        }
    }
}

void UI_SelectRace::OnStageSelected() {
    const progress::StageSettings* chosen = GetApp().Service<progress::CurrentStage>().Get();
    if (chosen && chosen->stage_id != stage_id) return;  // another stage's grid opens
    // Input is switched on at once, while the alpha starts to rise only after the 0.2 s delay,
    // when the stage panel's own 0.2 s fade has run.
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    engine::Tween::Value(Object(), 0.0f, 1.0f, kFadeDuration)
        .SetDelay(kFadeInDelay)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; });
}

void UI_SelectRace::OnRaceSelected(int) {
    engine::Tween::Value(Object(), 1.0f, 0.0f, kFadeDuration)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; });
    // Set at once and not when the fade ends, so a second race cannot be pressed while the grid is
    // still visible.
    canvasGroup->interactable = false;
}

std::span<const engine::AssetField> UI_SelectRace::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_SelectRace::_stageSelected>("_stageSelected"),
        engine::Required<&UI_SelectRace::_raceSelected>("_raceSelected"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_SelectRace::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_SelectRace::_raceSelected, &UI_SelectRace::OnRaceSelected>(),
        engine::On<&UI_SelectRace::_stageSelected, &UI_SelectRace::OnStageSelected>(),
    };
    return subscriptions;
}

}  // namespace menus
