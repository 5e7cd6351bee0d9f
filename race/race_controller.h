#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "race/race_results.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace car {
class CarTimer;
}  // namespace car

namespace race {

/// Runs one race from scene start to the finish: the banner and the get-ready pause, the launch
/// countdown's start, both cars' progress every frame, their finishes and the race's end.
/// The get-ready pause waits for the player: it begins in the first frame in which neither the
/// hint card nor an interstitial advert is on screen.
/// The track runs along +z; only the z of each position counts.
class RaceController : public engine::Component {
public:
    /// Seconds of game time between the start of the get-ready pause and the launch countdown.
    static constexpr float kGetReadyDelay = 1.5f;

    /// Raised once, after the get-ready pause.
    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    /// Raised by the countdown display at zero; starts the race.
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    /// Raised once, in the frame in which both cars are through.
    framework::GameEvent* _onRaceFinish = nullptr;
    /// Raised once, in the frame in which the player's car crosses the finish line.
    framework::GameEvent* _onPlayerFinishedRace = nullptr;
    framework::BoolVariable* _isLaunchCountingDown = nullptr;
    /// 0 to 1 from the start line to the finish line, written every frame.
    framework::FloatVariable* _playerCarProgressInRace = nullptr;
    framework::FloatVariable* _opponentCarProgressInRace = nullptr;
    /// False from scene start, true once both cars are through; guards every finish check.
    framework::BoolVariable* _isRaceFinished = nullptr;
    /// True while the hint card is up.
    framework::BoolVariable* _isStartMenuOpen = nullptr;
    RaceResults* _raceResults = nullptr;
    /// Holds the virtual camera behind the player's car; inactive until the launch.
    engine::SceneObject* cmCamBehindCar = nullptr;
    engine::SceneObject* playerCar = nullptr;
    engine::SceneObject* opponentCar = nullptr;
    engine::SceneObject* startPoint = nullptr;
    /// Lies at a greater z than the start point.
    engine::SceneObject* finishPoint = nullptr;
    car::CarTimer* playerCarTimer = nullptr;
    car::CarTimer* policeCarTimer = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Start() override;
    void Update() override;

private:
    /// Neither the hint card nor an interstitial advert stands between the player and the race.
    bool PlayerIsReady();
    engine::Routine GetReadyTimer();
    void OnLaunchCountdownCompleted();
    /// Freezes the behind-car camera where it is.
    void OnRaceFinished();
    /// Writes the raw ratio, then the value read back clamped to 0..1.
    void WriteProgress(const engine::SceneObject& car, framework::FloatVariable& progress) const;

    bool getReadyStarted_ = false;
};

}  // namespace race
