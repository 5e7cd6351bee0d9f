#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/bool_variable.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

/// The race grid's way back to the stage card: the grid stops taking taps and fades out, then
/// the stage panel fades in and, once it is shown, takes taps and presses again.
class UI_BackToStageSelect : public engine::Component {
public:
    /// Seconds each panel takes to fade; the stage panel starts when the grid has gone.
    static constexpr float kFadeDuration = 0.2f;

    /// Set to true again once the stage panel is back.
    framework::BoolVariable* _isScrollInteractable = nullptr;
    /// The stage panel's and the race grid's canvas groups.
    engine::CanvasGroup* stagePanel = nullptr;
    engine::CanvasGroup* raceGrid = nullptr;

    /// Bound to the back button.
    void Back();

    std::span<const engine::AssetField> AssetFields() const override;
};

}  // namespace menus
