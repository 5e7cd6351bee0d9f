/*
 * Ties two race events to the fades of the panel's canvas group: the countdown start brings the
 * panel in, and the player's finish takes it out for good. Both handlers only pass the object and
 * its group to the shared fade helpers, so the timing is not set here.
 */
#include "hud/ui_race_progress.h"

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "hud/panel_fade.h"

namespace hud {

void UI_RaceProgress::OnEnable() {
    // Fetched before the listeners are added, since both handlers dereference it.
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    _onLaunchCountdownStart->AddListener(engine::Action<>::Of<&UI_RaceProgress::FadeIn>(this));
    _onPlayerFinishedRace->AddListener(engine::Action<>::Of<&UI_RaceProgress::FadeOut>(this));
}

void UI_RaceProgress::OnDisable() {
    _onLaunchCountdownStart->RemoveListener(engine::Action<>::Of<&UI_RaceProgress::FadeIn>(this));
    _onPlayerFinishedRace->RemoveListener(engine::Action<>::Of<&UI_RaceProgress::FadeOut>(this));
}

void UI_RaceProgress::FadeIn() {
    FadeInPanel(Object(), *canvasGroup);
}

void UI_RaceProgress::FadeOut() {
    FadeOutAndDestroyPanel(Object(), *canvasGroup);
}

std::span<const engine::AssetField> UI_RaceProgress::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_RaceProgress::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&UI_RaceProgress::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
    };
    return fields;
}

}  // namespace hud
