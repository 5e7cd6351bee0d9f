#include "hud/ui_race_progress.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/action.h"
#include "hud/panel_fade.h"

namespace hud {

void UI_RaceProgress::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    _onLaunchCountdownStart->AddListener(framework::Action<>::Of<&UI_RaceProgress::FadeIn>(this));
    _onPlayerFinishedRace->AddListener(framework::Action<>::Of<&UI_RaceProgress::FadeOut>(this));
}

void UI_RaceProgress::OnDisable() {
    _onLaunchCountdownStart->RemoveListener(
        framework::Action<>::Of<&UI_RaceProgress::FadeIn>(this));
    _onPlayerFinishedRace->RemoveListener(framework::Action<>::Of<&UI_RaceProgress::FadeOut>(this));
}

void UI_RaceProgress::FadeIn() {
    FadeInPanel(Object(), *canvasGroup);
}

void UI_RaceProgress::FadeOut() {
    FadeOutAndDestroyPanel(Object(), *canvasGroup);
}

}  // namespace hud
