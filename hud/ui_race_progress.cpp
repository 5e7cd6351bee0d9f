/*
 * Fades the race panel in and out on two game events, through the CanvasGroup that OnEnable finds
 * on the same object. That lookup must come before either event, since both handlers dereference
 * the pointer unchecked.
 */
#include "hud/ui_race_progress.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "hud/panel_fade.h"

namespace hud {

void UI_RaceProgress::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
}

void UI_RaceProgress::FadeIn() {
    FadeInPanel(Object(), *canvasGroup);
}

void UI_RaceProgress::FadeOut() {
    // The panel goes for good, and this component with it, so a later countdown cannot fade it in
    // again.
    FadeOutAndDestroyPanel(Object(), *canvasGroup);
}

std::span<const engine::AssetField> UI_RaceProgress::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_RaceProgress::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&UI_RaceProgress::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_RaceProgress::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_RaceProgress::_onLaunchCountdownStart, &UI_RaceProgress::FadeIn>(),
        engine::On<&UI_RaceProgress::_onPlayerFinishedRace, &UI_RaceProgress::FadeOut>(),
    };
    return subscriptions;
}

}  // namespace hud
