#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace hud {

class UI_ResultElement;

/// The panel that ends a race: when both cars are through it fills the two result rows, picks
/// the buttons, records a win (saving it when it changed the progress: a race won again changes
/// nothing) and fades in after a pause. Its buttons reload the gameplay scene for the same race
/// or, after a win, the next one; another one goes back to the race grid. It also says who won
/// and by how much, and keeps the player's time as the race's record (RaceRecords) when it is the
/// best yet.
class UI_Results : public engine::Component {
public:
    /// The scene that retry and next load.
    std::string gameplayScene;
    /// Seconds of game time before the panel starts to fade in, and the fade's length.
    static constexpr float kFadeInDelay = 1.0f;
    static constexpr float kFadeInDuration = 0.3f;

    race::RaceResults* _raceResults = nullptr;
    /// The race being played; next moves it on, up to the last race of the stage being played
    /// (progress::CurrentStage), whose progress records a win (progress::StageProgress).
    framework::IntVariable* _currentRaceId = nullptr;
    /// Raised once both cars have finished.
    framework::GameEvent* _onRaceFinished = nullptr;
    /// Entry 0 shows place 1, entry 1 place 2.
    std::vector<UI_ResultElement*> resultElements;
    engine::SceneObject* tryAgainButton = nullptr;
    engine::SceneObject* nextButton = nullptr;

    // Each of the following may be left empty.
    /// The scene the races button loads: the menu with the race grid.
    std::string menuScene;
    /// Shown once the player has a place, after a win as after a loss.
    engine::SceneObject* racesButton = nullptr;
    /// The slips of the race, kept with a record.
    const race::RaceSlips* _raceSlips = nullptr;
    /// "YOU WIN" or "YOU LOSE", in winColor or loseColor.
    engine::Text* headlineText = nullptr;
    /// The gap between the two times as the rows show them, "+0.38 s" after a win and "-0.38 s"
    /// after a loss.
    engine::Text* marginText = nullptr;
    engine::Color winColor;
    engine::Color loseColor;
    /// Shown when the player's time beats the race's earlier record: not on its first finish,
    /// which had nothing to beat.
    engine::SceneObject* newBestBadge = nullptr;
    /// Called with the stage's number when this win completed the last race of the stage not
    /// completed before, once the win and its time are recorded.
    engine::CallbackList<int> onStageCompleted;

    /// Reloads the gameplay scene for the same race.
    void OnTryAgainButtonPressed();
    /// Shows an interstitial, moves on to the next race (the last one stays), and reloads the
    /// gameplay scene.
    void OnNextButtonPressed();
    /// Loads the menu scene.
    void OnRacesButtonPressed();

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;

private:
    void OnRaceFinished();
    void InitializeResults();
    // The stage being played; stage 1 in an app that knows no stage.
    int StageId() const;
    // True when the win completed the stage.
    bool RecordWin();
    void ShowHeadline(const race::RaceResult& fastest, const race::RaceResult& slowest);
    void RecordTime(const race::RaceResult& fastest, const race::RaceResult& slowest);

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace hud
