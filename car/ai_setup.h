#pragma once

#include <cstdint>
#include <string>

namespace car {

class AISettings;
class CarLook;
class DrivetrainSettings;

/// Which driver settings and drivetrain the opponent uses in one race, and the name and look
/// its car has there.
struct AISetup {
    int32_t raceId = 0;
    AISettings* aiSettings = nullptr;
    DrivetrainSettings* drivertrainSettings = nullptr;
    /// Shown for the opponent in the results and on the time slip.
    std::string name{};
    const CarLook* look = nullptr;
};

}  // namespace car
