/*
 * Carries a chosen race from the menu into gameplay. The race event's handler stores the number in
 * the shared variable, then starts a routine that waits and loads the scene, so the number is
 * already in place when the new scene reads it.
 */
#include "menus/main_menu_controller.h"

#include "engine/core/app.h"
#include "progress/current_stage.h"

namespace menus {

void MainMenuController::Awake() {
    GetApp().SetTargetFrameRate(kTargetFrameRate);
}

void MainMenuController::OnRaceSelected(int raceId) {
    _currentRaceId->SetValue(raceId);
    StartRoutine(DelaySceneLoad());
}

engine::Routine MainMenuController::DelaySceneLoad() {
    co_await engine::WaitForSeconds{kSceneLoadDelay};
    // Looked up after the wait, so the stage current at load time names the scene; gameplayScene
    // serves only when there is none.
    const progress::StageSettings* stage = GetApp().Service<progress::CurrentStage>().Get();
    GetApp().LoadScene(stage ? stage->gameplayScene : gameplayScene);
}

std::span<const engine::AssetField> MainMenuController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&MainMenuController::_currentRaceId>("_currentRaceId"),
        engine::Required<&MainMenuController::_raceSelected>("_raceSelected"),
    };
    return fields;
}

std::span<const engine::Subscription> MainMenuController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&MainMenuController::_raceSelected, &MainMenuController::OnRaceSelected>(),
    };
    return subscriptions;
}

}  // namespace menus
