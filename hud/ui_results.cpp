#include "hud/ui_results.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/ui_result_element.h"
#include "progress/current_stage.h"
#include "progress/player_data.h"
#include "progress/race_records.h"
#include "progress/stage_progress.h"
#include "race/time_slip_json.h"

namespace hud {
namespace {

// A time in hundredths as its row shows it: whole seconds, then the rounded fraction, whose 100
// is the next second's 00, so that the margin is the difference of the two numbers on screen.
double ShownHundredths(float seconds) {
    // 9.996 gives 900 + 100 = 1000, the same as 10.00, so two rows that differ by less than the
    // display can show get a margin of zero.
    return std::floor(seconds) * 100.0 + std::round(std::fmod(seconds, 1.0f) * 100.0f);
}

std::string MarginText(bool won, float fastest, float slowest) {
    const double gap = std::fabs(ShownHundredths(slowest) - ShownHundredths(fastest));
    // A time with no digits (time_text.h) leaves no gap to show, and a sign before dashes would
    // read as one more.
    if (!std::isfinite(gap)) return "--.-- s";
    std::string text = won ? "+" : "-";
    // Kept a double: a time far beyond any integer's range still shows its digits, as its row
    // does. The gap is a whole number of hundredths, so the remainder is exact.
    const double cents = std::fmod(gap, 100.0);
    char whole[64];  // the largest float has 39 digits
    text.append(whole,
                engine::WholeToChars(whole, whole + sizeof whole, (gap - cents) / 100.0).ptr);
    text.append(cents < 10.0 ? ".0" : ".");
    text.append(std::to_string(static_cast<int>(cents))).append(" s");
    return text;
}

}  // namespace

void UI_Results::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0.0f;
    // Hidden, it lets the pointer through to the race beneath, and hit tests skip all of it.
    canvasGroup->blocksRaycasts = false;
}

void UI_Results::OnRaceFinished() {
    // Rows and buttons are settled before the fade is started, so the panel never comes into view
    // with its old contents.
    InitializeResults();
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    // Alpha stays at 0 through the delay of 1 s and then rises for 0.3 s, so the panel is fully
    // visible 1.3 s after the event. The lambda holds the group pointer itself, not this
    // component.
    engine::Tween::Value(Object(), 0.0f, 1.0f, kFadeInDuration)
        .SetDelay(kFadeInDelay)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; });
}

void UI_Results::InitializeResults() {
    const race::RaceResult& fastest = _raceResults->GetFastestResult();
    resultElements[0]->SetupResult(1, fastest.carName, fastest.time);
    const race::RaceResult& slowest = _raceResults->GetSlowestResult();
    resultElements[1]->SetupResult(2, slowest.carName, slowest.time);

    bool stageCompleted = false;
    if (fastest.isPlayerCar) {
        tryAgainButton->SetActive(true);
        nextButton->SetActive(true);
        stageCompleted = RecordWin();
    } else if (slowest.isPlayerCar) {
        tryAgainButton->SetActive(true);
        nextButton->SetActive(false);
    }
    ShowHeadline(fastest, slowest);
    RecordTime(fastest, slowest);
    if (stageCompleted) onStageCompleted.Invoke(StageId());
}

void UI_Results::ShowHeadline(const race::RaceResult& fastest, const race::RaceResult& slowest) {
    const bool won = fastest.isPlayerCar;
    if (!won && !slowest.isPlayerCar) return;  // the player is in neither place
    if (racesButton) racesButton->SetActive(true);
    if (headlineText) {
        headlineText->SetText(won ? "YOU WIN" : "YOU LOSE");
        headlineText->color = won ? winColor : loseColor;
    }
    if (marginText) marginText->SetText(MarginText(won, fastest.time, slowest.time));
}

void UI_Results::RecordTime(const race::RaceResult& fastest, const race::RaceResult& slowest) {
    const race::RaceResult* player = fastest.isPlayerCar   ? &fastest
                                     : slowest.isPlayerCar ? &slowest
                                                           : nullptr;
    if (!player) return;
    std::string slip = _raceSlips ? race::RaceSlipsJson(*_raceSlips).dump() : "{}";
    progress::RaceRecords& records = GetApp().Service<progress::RaceRecords>();
    const int stageId = StageId();
    const int raceId = _currentRaceId->Value();
    const bool hadRecord = records.Find(stageId, raceId) != nullptr;
    const bool best = records.Offer(stageId, raceId, player->time, std::move(slip));
    if (newBestBadge) newBestBadge->SetActive(best && hadRecord);
}

int UI_Results::StageId() const {
    const progress::StageSettings* stage = GetApp().Service<progress::CurrentStage>().Get();
    return stage ? stage->stage_id : progress::StageProgress::kSavedStage;
}

bool UI_Results::RecordWin() {
    const int raceId = _currentRaceId->Value();
    const int stageId = StageId();
    progress::StageProgress& stages = GetApp().Service<progress::StageProgress>();
    const bool wasCompleted = stages.IsCompleted(stageId);
    if (!stages.WinRace(stageId, raceId)) {
        // The player keeps the results screen; only the record of the win is lost.
        std::string message = "[UI_Results] No save available: the win of race ";
        message.append(std::to_string(raceId)).append(" is not recorded");
        engine::Log::Warning(message);
        return false;
    }
    return !wasCompleted && stages.IsCompleted(stageId);
}

void UI_Results::OnTryAgainButtonPressed() {
    GetApp().LoadScene(gameplayScene);
}

void UI_Results::OnNextButtonPressed() {
    GetApp().Service<engine::Ads>().ShowInterstitial();
    const int raceId = _currentRaceId->Value();
    // An app that knows no stage has the races of the save's default progress.
    const progress::StageSettings* stage = GetApp().Service<progress::CurrentStage>().Get();
    const int lastRace =
        stage ? stage->raceCount
              : static_cast<int>(progress::PlayerData().gameProgress.levelsData.size());
    if (raceId < lastRace) _currentRaceId->SetValue(raceId + 1);
    GetApp().LoadScene(gameplayScene);
}

void UI_Results::OnRacesButtonPressed() {
    GetApp().LoadScene(menuScene);
}

std::span<const engine::AssetField> UI_Results::AssetFields() const {
    // Only the slips are optional, which matches the null check in RecordTime; the other three are
    // dereferenced without one.
    static const engine::AssetField fields[] = {
        engine::Required<&UI_Results::_raceResults>("_raceResults"),
        engine::Required<&UI_Results::_currentRaceId>("_currentRaceId"),
        engine::Required<&UI_Results::_onRaceFinished>("_onRaceFinished", "_onRaceFinish"),
        engine::Optional<&UI_Results::_raceSlips>("_raceSlips"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_Results::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_Results::_onRaceFinished, &UI_Results::OnRaceFinished>(),
    };
    return subscriptions;
}

}  // namespace hud
