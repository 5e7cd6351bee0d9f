#include "menus/ui_back_to_stage_select.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace menus {

void UI_BackToStageSelect::Back() {
    // A fade still running from the way in (the stage panel's fade-out switches the carousel
    // off when it ends) would undo the way back.
    engine::Tween::CancelAll(stagePanel->Object());
    engine::Tween::CancelAll(raceGrid->Object());
    raceGrid->interactable = false;
    engine::Tween::Value(raceGrid->Object(), raceGrid->alpha, 0.0f, kFadeDuration)
        .OnUpdate([group = raceGrid](float alpha) { group->alpha = alpha; })
        .OnComplete([group = raceGrid] { group->blocksRaycasts = false; });
    engine::Tween::Value(stagePanel->Object(), stagePanel->alpha, 1.0f, kFadeDuration)
        .SetDelay(kFadeDuration)
        .OnUpdate([group = stagePanel](float alpha) { group->alpha = alpha; })
        .OnComplete([group = stagePanel, scrollable = _isScrollInteractable] {
            group->interactable = true;
            group->blocksRaycasts = true;
            scrollable->SetValue(true);
        });
}

std::span<const engine::AssetField> UI_BackToStageSelect::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_BackToStageSelect::_isScrollInteractable>("_isScrollInteractable"),
    };
    return fields;
}

}  // namespace menus
