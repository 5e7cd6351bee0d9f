#pragma once

#include <string>

#include "engine/core/component.h"

namespace car {

/// One car's race time and finish flag. The race controller starts it when the countdown ends,
/// completes it at the finish line and reads it for the results.
class CarTimer : public engine::Component {
public:
    /// The name shown for this car in the results.
    std::string carName;
    bool isPlayerCar = false;

    const std::string& CarName() const { return carName; }
    bool IsPlayerCar() const { return isPlayerCar; }
    /// The car has crossed the finish.
    bool CarCompletedRace() const { return carCompletedRace; }

    /// Lets the time run, in any state.
    void StartTimer() { isTimerOn = true; }
    /// Holds the time, in any state.
    void StopTimer() { isTimerOn = false; }
    /// Marks the finish and holds the time; calling it again changes nothing.
    void RaceCompleted() {
        carCompletedRace = true;
        isTimerOn = false;
    }
    /// The race time in seconds of game time. This hides Component::GetTime (the engine clock)
    /// on a CarTimer; reach the clock through an engine::Component reference.
    float GetTime() const { return time; }

protected:
    void Update() override;

private:
    bool carCompletedRace = false;
    bool isTimerOn = false;
    float time = 0.0f;
};

}  // namespace car
