#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "race/race_results.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace hud {

class UI_ResultElement;

/// The panel that ends a race: when both cars are through it fills the two result rows, picks
/// the buttons, records and saves a win, and fades in after a pause. Its buttons reload the
/// gameplay scene for the same race or, after a win, the next one.
class UI_Results : public engine::Component {
public:
    /// The scene that retry and next load.
    std::string gameplayScene;
    /// Seconds of game time before the panel starts to fade in, and the fade's length.
    static constexpr float kFadeInDelay = 1.0f;
    static constexpr float kFadeInDuration = 0.3f;

    race::RaceResults* _raceResults = nullptr;
    /// The race being played; next moves it on, up to the stage's last race (CurrentStage).
    framework::IntVariable* _currentRaceId = nullptr;
    /// Raised once both cars have finished.
    framework::GameEvent* _onRaceFinished = nullptr;
    /// Entry 0 shows place 1, entry 1 place 2.
    std::vector<UI_ResultElement*> resultElements;
    engine::SceneObject* tryAgainButton = nullptr;
    engine::SceneObject* nextButton = nullptr;

    /// Reloads the gameplay scene for the same race.
    void OnTryAgainButtonPressed();
    /// Shows an interstitial, moves on to the next race (the last one stays), and reloads the
    /// gameplay scene.
    void OnNextButtonPressed();

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRaceFinished();
    void InitializeResults();
    void RecordWin();

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace hud
