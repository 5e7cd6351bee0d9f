#include "race/race_controller.h"

#include <algorithm>

#include "car/car_timer.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"

namespace race {
namespace {

float Depth(const engine::SceneObject& object) {
    return object.GetTransform().Position().z;
}

}  // namespace

void RaceController::Start() {
    engine::Ads& ads = GetApp().Service<engine::Ads>();
    ads.Initialize();
    ads.HideBanner();
    _raceResults->ResetResults();
    // Loaded variables keep their values across scenes, so the race sets its own flags.
    _isLaunchCountingDown->SetValue(true);
    _isRaceFinished->SetValue(false);
    ads.ShowBanner(engine::BannerPosition::Bottom, engine::BannerType::SmartBanner);
}

engine::Routine RaceController::GetReadyTimer() {
    co_await engine::WaitForSeconds{kGetReadyDelay};
    _onLaunchCountdownStart->Raise();
    _isLaunchCountingDown->SetValue(true);
}

void RaceController::OnLaunchCountdownCompleted() {
    cmCamBehindCar->SetActive(true);
    // Both clocks start together, so the opponent's reaction delay counts in its time.
    playerCarTimer->StartTimer();
    policeCarTimer->StartTimer();
}

bool RaceController::PlayerIsReady() {
    return !_isStartMenuOpen->Value() && !GetApp().Service<engine::Ads>().InterstitialShowing();
}

void RaceController::Update() {
    // Started here rather than at Start, so that a card closed or an advert gone in this frame's
    // input begins the pause at this frame's game time, as a scene without them does.
    if (!getReadyStarted_ && PlayerIsReady()) {
        getReadyStarted_ = true;
        StartRoutine(GetReadyTimer());
    }
    WriteProgress(*playerCar, *_playerCarProgressInRace);
    WriteProgress(*opponentCar, *_opponentCarProgressInRace);
    // Each check reads the finished flag afresh: a listener may have set it meanwhile.
    if (!_isRaceFinished->Value() && !playerCarTimer->CarCompletedRace() &&
        Depth(*playerCar) >= Depth(*finishPoint)) {
        playerCarTimer->RaceCompleted();
        _onPlayerFinishedRace->Raise();
        OnRaceFinished();
        // Read after RaceCompleted, so the entry holds the stopped time.
        _raceResults->AddResult(playerCarTimer->CarName(), playerCarTimer->GetTime(),
                                playerCarTimer->IsPlayerCar());
    }
    if (!_isRaceFinished->Value() && !policeCarTimer->CarCompletedRace() &&
        Depth(*opponentCar) >= Depth(*finishPoint)) {
        policeCarTimer->RaceCompleted();
        _raceResults->AddResult(policeCarTimer->CarName(), policeCarTimer->GetTime(),
                                policeCarTimer->IsPlayerCar());
    }
    if (!_isRaceFinished->Value() && playerCarTimer->CarCompletedRace() &&
        policeCarTimer->CarCompletedRace()) {
        _onRaceFinish->Raise();
        _isRaceFinished->SetValue(true);
    }
}

void RaceController::WriteProgress(const engine::SceneObject& car,
                                   framework::FloatVariable& progress) const {
    const float start = Depth(*startPoint);
    progress.SetValue((Depth(car) - start) / (Depth(*finishPoint) - start));
    // Listeners see the raw ratio first; the clamped value is what stands after the frame.
    progress.SetValue(std::clamp(progress.Value(), 0.0f, 1.0f));
}

void RaceController::OnRaceFinished() {
    // Without its stages the camera keeps its last pose while the car drives on past it.
    if (auto* camera = cmCamBehindCar->GetComponent<engine::VirtualCamera>()) {
        camera->RemoveFollow();
        camera->RemoveAim();
        camera->RemoveNoise();
    }
}

std::span<const engine::AssetField> RaceController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&RaceController::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&RaceController::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
        engine::Required<&RaceController::_onRaceFinish>("_onRaceFinish"),
        engine::Required<&RaceController::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
        engine::Required<&RaceController::_isLaunchCountingDown>("_isLaunchCountingDown"),
        engine::Required<&RaceController::_playerCarProgressInRace>("_playerCarProgressInRace"),
        engine::Required<&RaceController::_opponentCarProgressInRace>("_opponentCarProgressInRace"),
        engine::Required<&RaceController::_isRaceFinished>("_isRaceFinished"),
        engine::Required<&RaceController::_isStartMenuOpen>("_isStartMenuOpen"),
        engine::Required<&RaceController::_raceResults>("_raceResults"),
    };
    return fields;
}

std::span<const engine::Subscription> RaceController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&RaceController::_onLaunchCountdownCompleted,
                   &RaceController::OnLaunchCountdownCompleted>(),
    };
    return subscriptions;
}

}  // namespace race
