/*
 * Picks the drivetrain the player's slot points at, writing upgrades only into the slot's own
 * copy; without a stock one, nothing changes.
 */
#include "career/player_car_fit.h"

#include "career/upgrades.h"

namespace career {

void FitPlayerCar(car::PlayerCar& car, const UpgradeLevels& levels, const Economy& economy) {
    if (!car.stock) return;
    if (levels == UpgradeLevels{}) {
        car.drivetrain = car.stock;
        return;
    }
    UpgradeDrivetrain(*car.stock, levels, economy, car.fitted);
    car.drivetrain = &car.fitted;
}

}  // namespace career
