/*
 * Turns the end of a race into raised events. Subscriptions ties OnRaceFinish to the finish event;
 * it reads the slips and results that the asset fields point at, has OutcomeOf judge them, and
 * raises the matching feats through a helper that drops those without subscribers.
 */
#include "career/race_feats.h"

#include "career/race_outcome.h"

namespace career {
namespace {

void RaiseIfFollowed(framework::GameEvent& event, int times = 1) {
    if (event.SubscriberCount() == 0) return;
    for (int i = 0; i < times; ++i) event.Raise();
}

}  // namespace

void RaceFeats::OnRaceFinish() {
    const auto& results = _raceResults->results;
    // An empty result list counts as a loss, and front() is called only on a list that has an
    // entry.
    const bool won = !results.empty() && results.front().isPlayerCar;
    // Which race it was changes no feat.
    const RaceOutcome outcome = OutcomeOf(*_raceSlips, 1, 1, won);
    if (outcome.perfectStart) RaiseIfFollowed(*_onPerfectStart);
    RaiseIfFollowed(*_onPerfectShift, outcome.perfectShifts);
    // An infinite margin, from an opponent still short of the line, passes too, and so does a lead
    // of exactly 0.5.
    if (won && outcome.marginSeconds >= kClearWinLead) RaiseIfFollowed(*_onWinByHalfSecond);
}

std::span<const engine::AssetField> RaceFeats::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&RaceFeats::_onRaceFinish>("_onRaceFinish"),
        engine::Required<&RaceFeats::_raceSlips>("_raceSlips"),
        engine::Required<&RaceFeats::_raceResults>("_raceResults"),
        engine::Required<&RaceFeats::_onPerfectStart>("_onPerfectStart"),
        engine::Required<&RaceFeats::_onPerfectShift>("_onPerfectShift"),
        engine::Required<&RaceFeats::_onWinByHalfSecond>("_onWinByHalfSecond"),
    };
    return fields;
}

std::span<const engine::Subscription> RaceFeats::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&RaceFeats::_onRaceFinish, &RaceFeats::OnRaceFinish>(),
    };
    return subscriptions;
}

}  // namespace career
