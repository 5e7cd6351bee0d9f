#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "framework/int_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

class UI_RaceElement;

/// The race grid of one stage: draws each race button from the stage's progress before its first
/// frame, fades in once its stage is chosen and fades out, no longer interactable, once a race is
/// chosen.
class UI_SelectRace : public engine::Component {
public:
    /// The grid fades in after the stage panel's fade-out, and fades in and out this fast.
    static constexpr float kFadeInDelay = 0.2f;
    static constexpr float kFadeDuration = 0.2f;

    /// The grid's buttons.
    std::vector<UI_RaceElement*> raceElements;
    /// The stage whose races these are (progress::StageProgress). The grid shows when the stage
    /// being played is this one (progress::CurrentStage), or in an app that knows no stage.
    std::int32_t stage_id = 1;
    /// The carousel's stage choice.
    framework::IntEvent* _stageSelected = nullptr;
    /// Raised by the race buttons with their race number.
    framework::IntEvent* _raceSelected = nullptr;

    /// Draws every button as its race's state in the stage's progress asks; a race in state None
    /// keeps its authored look.
    void InitializeGrid();

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnStageSelected();
    void OnRaceSelected(int raceId);

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace menus
