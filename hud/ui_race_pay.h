#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace career {
class EconomySettings;
}  // namespace career

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace hud {

/// What the race paid, on the results: when both cars are through, the pay rule
/// (career::PayFor) turns the player's slip and place into pay lines, their total is added to the
/// career's cash and to the stage's earnings once, and the lines and the new cash are shown. An
/// app that keeps its data in memory (a replay watched or checked) keeps nothing a race earns: it
/// shows the lines the race paid when it was run, and no cash.
class UI_RacePay : public engine::Component {
public:
    /// Raised once both cars have finished.
    framework::GameEvent* _onRaceFinished = nullptr;
    race::RaceResults* _raceResults = nullptr;
    const race::RaceSlips* _raceSlips = nullptr;
    /// The race being played, of the stage being played (progress::CurrentStage).
    framework::IntVariable* _currentRaceId = nullptr;
    const career::EconomySettings* _economy = nullptr;

    /// Shown once the player has a place; authored hidden.
    engine::SceneObject* panel = nullptr;
    /// One line per pay line: its label, and its amount as "+$500".
    engine::Text* labelsText = nullptr;
    engine::Text* amountsText = nullptr;
    /// The cash after the race, "$12,345", on a row hidden where nothing is kept.
    engine::SceneObject* cashRow = nullptr;
    engine::Text* cashText = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnRaceFinished();

    bool paid_ = false;  // this race run's pay is in the career
};

}  // namespace hud
