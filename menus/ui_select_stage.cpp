/*
 * Fades the stage panel out on a stage choice and gives up its input only when the fade has ended.
 * Until then the panel keeps its pointer flags and the carousel stays switched on.
 */
#include "menus/ui_select_stage.h"

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace menus {

void UI_SelectStage::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    _stageSelected->AddListener(engine::Action<int>::Of<&UI_SelectStage::OnStageSelected>(this));
}

void UI_SelectStage::OnDisable() {
    _stageSelected->RemoveListener(engine::Action<int>::Of<&UI_SelectStage::OnStageSelected>(this));
}

void UI_SelectStage::OnStageSelected(int) {
    engine::Tween::Value(Object(), 1.0f, 0.0f, kFadeOutDuration)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; })
        .OnComplete([group = canvasGroup, scrollable = _isScrollInteractable] {
            // Tied to the end of the fade, so cancelling the tween drops these steps too;
            // UI_BackToStageSelect relies on that when it brings the panel back.
            group->interactable = false;
            group->blocksRaycasts = false;
            scrollable->SetValue(false);
        });
}

std::span<const engine::AssetField> UI_SelectStage::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_SelectStage::_stageSelected>("_stageSelected"),
        engine::Required<&UI_SelectStage::_isScrollInteractable>("_isScrollInteractable"),
    };
    return fields;
}

}  // namespace menus
