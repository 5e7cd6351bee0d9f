#pragma once

#include <cstdint>
#include <vector>

#include "car/gear.h"
#include "engine/core/asset.h"
#include "engine/core/vector2.h"

namespace car {

/// A car's drivetrain: maximum revs, neutral rev rates, the perfect-start window, the gear table
/// and the engagement time. Read-only once loaded.
class DrivetrainSettings : public engine::Asset {
public:
    int32_t maxEngineRPM = 0;
    /// RPM per second gained while the throttle is held during the countdown.
    float neutralRPMIncreaseRate = 0.0f;
    /// RPM per second lost while it is released; also the base of the post-launch decay.
    float neutralRPMDecreaseRate = 0.0f;
    /// The perfect-start window in RPM, both bounds included.
    engine::Vector2 perfectStartRPMRate;
    /// The gear table. Gears are referred to by address: never resize it after loading.
    std::vector<Gear> gears;
    /// x is the gear engagement time in seconds; y is authored but unused.
    engine::Vector2 gearChangeTimeRange;

    int32_t MaxEngineRPM() const { return maxEngineRPM; }
    float NeutralRPMIncreaseRate() const { return neutralRPMIncreaseRate; }
    float NeutralRPMDecreaseRate() const { return neutralRPMDecreaseRate; }
    engine::Vector2 PerfectStartRPMRate() const { return perfectStartRPMRate; }
    engine::Vector2 GearChangeTimeRange() const { return gearChangeTimeRange; }

    /// The first gear in table order with this id, or nullptr.
    const Gear* GetGear(int32_t gearId) const;
    /// The first gear in table order whose id is one above currentGear's, or nullptr.
    const Gear* GetNextGear(const Gear& currentGear) const;
    bool IsNextGearAvailable(const Gear& currentGear) const {
        return GetNextGear(currentGear) != nullptr;
    }
    /// GearRPM with this drivetrain's maximum.
    float GearRPM(const Gear& gear, float speed) const {
        return car::GearRPM(gear, speed, maxEngineRPM);
    }
};

}  // namespace car
