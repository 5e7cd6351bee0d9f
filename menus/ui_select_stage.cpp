/*
 * Fades the stage panel out on a stage choice and gives up its input when the fade completes.
 * UI_BackToStageSelect reverses this, and cancels the tween first so that a late completion cannot
 * switch things off again.
 */
#include "menus/ui_select_stage.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace menus {

void UI_SelectStage::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
}

void UI_SelectStage::OnStageSelected(int) {
    engine::Tween::Value(Object(), 1.0f, 0.0f, kFadeOutDuration)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; })
        .OnComplete([group = canvasGroup, scrollable = _isScrollInteractable] {
            // These wait for the end of the fade, so a cancelled fade leaves them as they were.
            // The false value makes the carousel ignore new presses.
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

std::span<const engine::Subscription> UI_SelectStage::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_SelectStage::_stageSelected, &UI_SelectStage::OnStageSelected>(),
    };
    return subscriptions;
}

}  // namespace menus
