/*
 * Fades the loading caption in when the race event is raised. The 0.2 s fade fits inside the 0.3 s
 * that MainMenuController waits before loading, so the caption can be fully shown before the scene
 * changes.
 */
#include "menus/ui_main_menu_background.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace menus {

void UI_MainMenuBackground::OnRaceSelected(int) {
    engine::Tween::Value(Object(), 0.0f, 1.0f, kFadeInDuration)
        .OnUpdate([group = loadingTextCanvasGroup](float alpha) { group->alpha = alpha; });
}

std::span<const engine::AssetField> UI_MainMenuBackground::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_MainMenuBackground::_raceSelected>("_raceSelected"),
    };
    return fields;
}

// The array is static because the returned span only points at it.
std::span<const engine::Subscription> UI_MainMenuBackground::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_MainMenuBackground::_raceSelected, &UI_MainMenuBackground::OnRaceSelected>(),
    };
    return subscriptions;
}

}  // namespace menus
