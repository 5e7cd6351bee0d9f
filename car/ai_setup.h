#pragma once

#include <cstdint>

namespace car {

class AISettings;
class DrivetrainSettings;

/// Which driver settings and drivetrain the opponent uses in one race.
struct AISetup {
    int32_t raceId = 0;
    AISettings* aiSettings = nullptr;
    DrivetrainSettings* drivertrainSettings = nullptr;
};

}  // namespace car
