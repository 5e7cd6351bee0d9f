#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "framework/int_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

/// The stage panel: fades out once a stage is chosen, then lets touches through and switches the
/// carousel off.
class UI_SelectStage : public engine::Component {
public:
    /// Seconds the panel takes to fade out.
    static constexpr float kFadeOutDuration = 0.2f;

    /// The carousel's stage choice.
    framework::IntEvent* _stageSelected = nullptr;
    /// Set to false once the panel has gone.
    framework::BoolVariable* _isScrollInteractable = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;

private:
    void OnStageSelected(int stageId);

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace menus
