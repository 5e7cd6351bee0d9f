#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "framework/int_event.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace menus {

class UI_RaceElement;

/// The race grid: draws each race button from the saved progress before its first frame, fades
/// in once a stage is chosen and fades out, no longer interactable, once a race is chosen.
class UI_SelectRace : public engine::Component {
public:
    /// The grid fades in after the stage panel's fade-out, and fades in and out this fast.
    static constexpr float kFadeInDelay = 0.2f;
    static constexpr float kFadeDuration = 0.2f;

    /// The grid's buttons.
    std::vector<UI_RaceElement*> raceElements;
    /// The carousel's stage choice.
    framework::IntEvent* _stageSelected = nullptr;
    /// Raised by the race buttons with their race number.
    framework::IntEvent* _raceSelected = nullptr;

    /// Draws every button as its race's saved state asks; a race in state None keeps its
    /// authored look.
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
