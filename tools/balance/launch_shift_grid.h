#pragma once

#include <string>
#include <vector>

#include "engine/core/vector2.h"

namespace game {

/// One race's grid search over the rule driver's two numbers: the launch RPM (hold the throttle
/// below it in the countdown) and one shift RPM (tap upshift at or above it), each cell the
/// player's finishing time with one seed.
struct LaunchShiftGrid {
    int race = 0;
    std::vector<float> launchRpms;  // ascending
    std::vector<float> shiftRpms;   // ascending
    /// seconds[launch * shiftRpms.size() + shift]; a negative time: the car never finished.
    std::vector<float> seconds;
    /// The player's perfect-start window and each gear's green window (x lower, y upper, RPM).
    engine::Vector2 perfectStart;
    std::vector<engine::Vector2> greenWindows;
    int maxEngineRPM = 0;

    float At(size_t launch, size_t shift) const {
        return seconds[launch * shiftRpms.size() + shift];
    }
};

}  // namespace game
