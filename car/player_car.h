#pragma once

#include <string>

#include "car/car_look.h"
#include "car/drivetrain_settings.h"
#include "engine/core/asset.h"

namespace car {

/// The player's car: the name the results show for it, its drivetrain and its look. Every
/// component that drives, shows or follows the player's drivetrain takes it from here when it
/// wakes, so the game may point the slot at another drivetrain (an upgraded copy) before a race
/// scene is built; during a race it stays put. Loaded, the drivetrain and the look are never null.
class PlayerCar final : public engine::Asset {
public:
    std::string name;
    const DrivetrainSettings* drivetrain = nullptr;
    const CarLook* look = nullptr;
    /// The drivetrain as authored, before any upgrade.
    const DrivetrainSettings* stock = nullptr;
    /// The slot's own upgraded copy of stock, which drivetrain may point at
    /// (career::FitPlayerCar).
    DrivetrainSettings fitted;
};

}  // namespace car
