#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "race/time_slip.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace car {
class AICarController;
class CarStartSequence;
class CarTimer;
class EngineController;
struct Gear;
}  // namespace car

namespace race {

/// Writes both cars' time slips into the shared RaceSlips while the race runs. Each frame from
/// the launch until a car is across the finish line it takes that car's timer time, position,
/// speed and shifts: a distance gets the time of the first frame the car is at or past it.
/// Placed after the cars and before the race controller, it sees each frame's times as the
/// controller does, and the slips are complete when the controller announces the race's end.
class TimeSlipRecorder : public engine::Component {
public:
    RaceSlips* _raceSlips = nullptr;
    /// The player's speed, the number the speed readout shows.
    const framework::FloatVariable* _carSpeed = nullptr;
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;

    const engine::SceneObject* startPoint = nullptr;
    const engine::SceneObject* finishPoint = nullptr;
    const engine::SceneObject* playerCar = nullptr;
    const engine::SceneObject* opponentCar = nullptr;
    const car::CarTimer* playerCarTimer = nullptr;
    const car::CarTimer* opponentCarTimer = nullptr;
    /// Each of these may be left empty; that part of the slip then stays empty.
    const car::EngineController* engineController = nullptr;
    /// Read only inside the countdown's end, after it has judged the launch: it removes itself
    /// once it has handed the car over.
    const car::CarStartSequence* startSequence = nullptr;
    const car::AICarController* opponentDriver = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void OnLaunchCountdownCompleted();
    /// The part of a frame both cars share: marks, top speed and the finish.
    void Sample(TimeSlip& slip, const engine::SceneObject& car, float time, float speed) const;
    void SamplePlayerShifts(TimeSlip& slip, float time);
    void SampleOpponentDriver(TimeSlip& slip, float time);

    bool launched = false;
    int seenUpshifts = 0;
    const car::Gear* opponentGear = nullptr;
};

}  // namespace race
