#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/game_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace hud {

/// The race-progress panel: fades in at the countdown start, and fades out and removes itself
/// (with the pins and the timer under it) at the player's finish.
class UI_RaceProgress : public engine::Component {
public:
    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    framework::GameEvent* _onPlayerFinishedRace = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;

private:
    void FadeIn();
    void FadeOut();

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace hud
