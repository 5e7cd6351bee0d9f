#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/int_event.h"
#include "framework/int_variable.h"

namespace menus {

/// The menu scene's hand-over: stores the chosen race and, a moment later, loads the gameplay
/// scene of the chosen stage. Also sets the app's frame rate for the rest of the run.
class MainMenuController : public engine::Component {
public:
    /// The scene a chosen race is played in when the app knows no stage; otherwise the stage
    /// being played names it (progress::CurrentStage).
    std::string gameplayScene;
    static constexpr int kTargetFrameRate = 60;
    /// Seconds of game time between the choice and the scene load, so the fades can play.
    static constexpr float kSceneLoadDelay = 0.3f;

    /// The chosen race's number; the gameplay scene reads the same asset.
    framework::IntVariable* _currentRaceId = nullptr;
    /// Raised by the race buttons with their race number.
    framework::IntEvent* _raceSelected = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;

private:
    void OnRaceSelected(int raceId);
    engine::Routine DelaySceneLoad();
};

}  // namespace menus
