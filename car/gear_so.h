#pragma once

#include "car/gear.h"
#include "engine/core/asset.h"

namespace car {

/// The shared current-gear slot of the player's car: a gear of the player's drivetrain, or none.
/// It holds no copy of the gear.
class GearSO : public engine::Asset {
public:
    const Gear* gear = nullptr;
};

}  // namespace car
