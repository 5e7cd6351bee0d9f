#pragma once

#include <string>
#include <utility>

namespace race {

/// One car's entry in the finishing list.
struct RaceResult {
    bool isPlayerCar = false;
    /// The car's display name, from its timer.
    std::string carName;
    /// Seconds from the end of the countdown to the finish.
    float time = 0.0f;

    RaceResult() = default;
    /// Takes its values in the order the race controller hands them over.
    RaceResult(std::string carName, float time, bool isPlayerCar)
        : isPlayerCar(isPlayerCar), carName(std::move(carName)), time(time) {}

    friend bool operator==(const RaceResult&, const RaceResult&) = default;
};

}  // namespace race
