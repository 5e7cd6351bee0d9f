#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/int_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

/// The menu's background: shows the loading caption once a race is chosen.
class UI_MainMenuBackground : public engine::Component {
public:
    /// Seconds the loading caption takes to fade in.
    static constexpr float kFadeInDuration = 0.2f;

    /// Raised by the race buttons with their race number.
    framework::IntEvent* _raceSelected = nullptr;
    /// The loading caption, authored transparent.
    engine::CanvasGroup* loadingTextCanvasGroup = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnRaceSelected(int raceId);
};

}  // namespace menus
