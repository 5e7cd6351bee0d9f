#pragma once

#include "car/player_car.h"
#include "career/economy.h"
#include "career/upgrade_levels.h"

namespace career {

/// Points the player's slot at its car as upgraded: the stock drivetrain itself when nothing is
/// bought, else the slot's own copy made out from it by the upgrade rules. Call it before a race
/// scene is built; the components take the slot's drivetrain when they wake.
void FitPlayerCar(car::PlayerCar& car, const UpgradeLevels& levels, const Economy& economy);

}  // namespace career
