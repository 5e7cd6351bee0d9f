#include "menus/ui_main_menu_background.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/delegate.h"

namespace menus {

void UI_MainMenuBackground::OnEnable() {
    _raceSelected->AddListener(
        engine::Action<int>::Of<&UI_MainMenuBackground::OnRaceSelected>(this));
}

void UI_MainMenuBackground::OnDisable() {
    _raceSelected->RemoveListener(
        engine::Action<int>::Of<&UI_MainMenuBackground::OnRaceSelected>(this));
}

void UI_MainMenuBackground::OnRaceSelected(int) {
    engine::Tween::Value(Object(), 0.0f, 1.0f, kFadeInDuration)
        .OnUpdate([group = loadingTextCanvasGroup](float alpha) { group->alpha = alpha; });
}

}  // namespace menus
