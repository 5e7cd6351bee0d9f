#pragma once

#include "engine/core/app.h"
#include "engine/core/real_clock.h"

namespace engine {

/// Runs an app without a window or sound at a fixed frame time. Real time advances by the same
/// fixed amount each frame, so a run is the same on every machine.
class HeadlessDriver {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    /// Makes the app with a manual real clock that this driver advances.
    explicit HeadlessDriver(float frameTime = kDefaultFrameTime);

    App& GetApp() { return app_; }
    float FrameTime() const { return frameTime_; }

    /// Runs n frames.
    void RunFrames(int n);
    /// Runs as many frames as fit in seconds of unscaled time, rounding a partial frame up.
    void RunFor(double seconds);

private:
    ManualClock* clock_;
    float frameTime_;
    App app_;
};

}  // namespace engine
