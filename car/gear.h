#pragma once

#include <cstdint>

#include "engine/core/vector2.h"

namespace car {

/// One gear of a drivetrain's gear table. Other parts refer to a gear by its address in the
/// table and compare gears by it.
struct Gear {
    int32_t gearId = 0;
    /// The speed at which this gear's RPM scale starts (0 RPM).
    int32_t minSpeed = 0;
    /// The speed at which this gear reaches the drivetrain's maximum RPM.
    int32_t maxSpeed = 0;
    /// Speed units per second gained while this gear pulls.
    float acceleration = 0.0f;
    /// The perfect-change window in RPM: x lower, y upper.
    engine::Vector2 gearPerfectChangeRange;

    int32_t GearId() const { return gearId; }
    int32_t MinSpeed() const { return minSpeed; }
    int32_t MaxSpeed() const { return maxSpeed; }
    float Acceleration() const { return acceleration; }
    engine::Vector2 GearPerfectChangeRange() const { return gearPerfectChangeRange; }
};

/// The RPM of a speed in a gear: (speed - minSpeed) / (maxSpeed - minSpeed) * maxEngineRPM in
/// single precision, unclamped (negative below minSpeed, above the maximum past maxSpeed).
inline float GearRPM(const Gear& gear, float speed, int32_t maxEngineRPM) {
    // The span is an integer difference; in 64 bits it cannot overflow before the conversion.
    const int64_t span = int64_t{gear.maxSpeed} - int64_t{gear.minSpeed};
    return (speed - static_cast<float>(gear.minSpeed)) / static_cast<float>(span) *
           static_cast<float>(maxEngineRPM);
}

}  // namespace car
