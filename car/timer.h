#pragma once

#include "engine/core/component.h"

namespace car {

/// A diagnostic stopwatch on real time, meant to be bound to callback lists: its first stop logs
/// the elapsed seconds, later stops log nothing.
class Timer : public engine::Component {
public:
    /// Restarts the clock at the real time since the app started; does not re-arm the log.
    void StartTimer();
    /// On the first call only, logs the real seconds since the last start (since the app started
    /// without one) as a plain decimal number.
    void StopTimer();

private:
    float initTime = 0.0f;
    bool timerDisabled = false;
};

}  // namespace car
