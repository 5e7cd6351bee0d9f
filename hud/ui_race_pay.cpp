/*
 * Turns a finished race into pay lines on screen and, where the app keeps its data, into cash in
 * the career. The finish event drives all of it: the two results tell whether the player won, the
 * slips, stage and race id give the outcome, and the pay worked out from that is first banked and
 * then printed. The pointers listed in AssetFields are used without a null check, while each text,
 * row and panel may be absent.
 */
#include "hud/ui_race_pay.h"

#include <string>

#include "career/career.h"
#include "career/economy_settings.h"
#include "career/pay.h"
#include "career/race_outcome.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "hud/cash_text.h"
#include "progress/current_stage.h"
#include "progress/stage_progress.h"

namespace hud {

void UI_RacePay::OnRaceFinished() {
    const race::RaceResult& fastest = _raceResults->GetFastestResult();
    const race::RaceResult& slowest = _raceResults->GetSlowestResult();
    const bool won = fastest.isPlayerCar;
    if (!won && !slowest.isPlayerCar) return;  // the player is in neither place
    const progress::StageSettings* stage = GetApp().Service<progress::CurrentStage>().Get();
    // The same fallback as UI_Results::StageId, so that the earnings and the win are filed under
    // one stage.
    const int stageId = stage ? stage->stage_id : progress::StageProgress::kSavedStage;
    const career::Pay pay = career::PayFor(
        career::OutcomeOf(*_raceSlips, stageId, _currentRaceId->Value(), won), _economy->economy);

    const bool kept = !GetApp().DataInMemory();
    career::Career& career = GetApp().Service<career::Career>();
    // Banked before career.Cash() is read below, so the cash shown includes this race. A second
    // finish event rebuilds the lines but adds nothing.
    if (kept && !paid_) career.AddEarnings(stageId, pay.total);
    paid_ = true;

    std::string labels;
    std::string amounts;
    for (const career::Pay::Line& line : pay.lines) {
        // Both strings break together, which keeps each amount level with its label.
        if (!labels.empty()) {
            labels.push_back('\n');
            amounts.push_back('\n');
        }
        labels.append(line.label);
        amounts.append("+").append(CashText(line.amount));
    }
    if (labelsText) labelsText->SetText(labels);
    if (amountsText) amountsText->SetText(amounts);
    if (cashRow) cashRow->SetActive(kept);
    if (cashText && kept) cashText->SetText(CashText(career.Cash()));
    if (panel) panel->SetActive(true);
}

std::span<const engine::AssetField> UI_RacePay::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_RacePay::_onRaceFinished>("_onRaceFinished", "_onRaceFinish"),
        engine::Required<&UI_RacePay::_raceResults>("_raceResults"),
        engine::Required<&UI_RacePay::_raceSlips>("_raceSlips"),
        engine::Required<&UI_RacePay::_currentRaceId>("_currentRaceId"),
        engine::Required<&UI_RacePay::_economy>("_economy", "economy"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_RacePay::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_RacePay::_onRaceFinished, &UI_RacePay::OnRaceFinished>(),
    };
    return subscriptions;
}

}  // namespace hud
