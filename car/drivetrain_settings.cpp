#include "car/drivetrain_settings.h"

namespace car {

const Gear* DrivetrainSettings::GetGear(int32_t gearId) const {
    for (const Gear& gear : gears)
        if (gear.gearId == gearId) return &gear;
    return nullptr;
}

const Gear* DrivetrainSettings::GetNextGear(const Gear& currentGear) const {
    // Ids are authored data: the next id is computed without signed overflow.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(currentGear.gearId) + 1u);
    return GetGear(next);
}

}  // namespace car
