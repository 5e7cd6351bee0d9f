#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/game_event.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace career {

/// Tells what the player did well in a race, once it ends, as shared events that jobs follow
/// (quest tasks advance on them): a perfect start, each perfect shift, and a win by half a second
/// or more, read from the slips (OutcomeOf) and the results. An event nobody follows is not
/// raised, so a race with no job running raises exactly what it raised before there were jobs.
class RaceFeats final : public engine::Component {
public:
    /// The smallest lead at the line that counts as a clear win, in seconds.
    static constexpr double kClearWinLead = 0.5;

    framework::GameEvent* _onRaceFinish = nullptr;
    race::RaceSlips* _raceSlips = nullptr;
    race::RaceResults* _raceResults = nullptr;
    framework::GameEvent* _onPerfectStart = nullptr;
    /// Raised once per perfect shift.
    framework::GameEvent* _onPerfectShift = nullptr;
    framework::GameEvent* _onWinByHalfSecond = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnRaceFinish();
};

}  // namespace career
