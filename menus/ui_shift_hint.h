#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/game_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

/// Points at the SHIFT button once a race, for a player who has not tapped it within a second of
/// pulling away: shown then, gone at the first shift, never shown again in that race.
class UI_ShiftHint : public engine::Component {
public:
    /// Seconds after the launch that the first shift may take before the hint shows.
    static constexpr float kDelay = 1.0f;

    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    framework::GameEvent* _onUpshift = nullptr;
    /// The hint's own group: its alpha shows and hides it.
    engine::CanvasGroup* group = nullptr;

    bool IsShown() const;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnLaunch();
    void OnUpshift();
    engine::Routine ShowUnlessShifted();

    bool shifted_ = false;
};

}  // namespace menus
