#include "hud/ui_results.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "hud/ui_result_element.h"
#include "progress/stage_settings.h"
#include "progress/user_preferences.h"

namespace hud {

void UI_Results::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0.0f;
    _onRaceFinished->AddListener(engine::Action<>::Of<&UI_Results::OnRaceFinished>(this));
}

void UI_Results::OnDisable() {
    _onRaceFinished->RemoveListener(engine::Action<>::Of<&UI_Results::OnRaceFinished>(this));
}

void UI_Results::OnRaceFinished() {
    InitializeResults();
    canvasGroup->interactable = true;
    engine::Tween::Value(Object(), 0.0f, 1.0f, kFadeInDuration)
        .SetDelay(kFadeInDelay)
        .OnUpdate([group = canvasGroup](float alpha) { group->alpha = alpha; });
}

void UI_Results::InitializeResults() {
    const race::RaceResult& fastest = _raceResults->GetFastestResult();
    resultElements[0]->SetupResult(1, fastest.carName, fastest.time);
    const race::RaceResult& slowest = _raceResults->GetSlowestResult();
    resultElements[1]->SetupResult(2, slowest.carName, slowest.time);

    if (fastest.isPlayerCar) {
        tryAgainButton->SetActive(true);
        nextButton->SetActive(true);
        RecordWin();
    } else if (slowest.isPlayerCar) {
        tryAgainButton->SetActive(true);
        nextButton->SetActive(false);
    }
}

void UI_Results::RecordWin() {
    const int raceId = _currentRaceId->Value();
    progress::UserPreferences* prefs = progress::UserPreferences::Instance(GetApp());
    if (!prefs) {
        // The player keeps the results screen; only the record of the win is lost.
        std::string message = "[UI_Results] No save available: the win of race ";
        message.append(std::to_string(raceId)).append(" is not recorded");
        engine::Log::Warning(message);
        return;
    }
    prefs->playerData.gameProgress.OnLevelCompleted(raceId);
    prefs->Save();
}

void UI_Results::OnTryAgainButtonPressed() {
    GetApp().LoadScene(gameplayScene);
}

void UI_Results::OnNextButtonPressed() {
    GetApp().Service<engine::Ads>().ShowInterstitial();
    const int raceId = _currentRaceId->Value();
    if (raceId < GetApp().Service<progress::CurrentStage>().Get().raceCount)
        _currentRaceId->SetValue(raceId + 1);
    GetApp().LoadScene(gameplayScene);
}

std::span<const engine::AssetField> UI_Results::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_Results::_raceResults>("_raceResults"),
        engine::Required<&UI_Results::_currentRaceId>("_currentRaceId"),
        engine::Required<&UI_Results::_onRaceFinished>("_onRaceFinished", "_onRaceFinish"),
    };
    return fields;
}

}  // namespace hud
