#pragma once

namespace engine {

/// Spaces frames at a target rate. Deadlines move on by whole periods, so the rounding of each
/// sleep does not add up; a frame that ends more than a period late starts the schedule afresh
/// instead of being followed by a burst of unpaced frames.
class FramePacer {
public:
    /// Used when the app asks for the platform's default rate.
    static constexpr int kDefaultFrameRate = 60;

    /// Seconds to wait after a frame that ended at `now` (seconds on any steady clock) before the
    /// next one starts, at framesPerSecond (0 or less: the default rate).
    double WaitAfterFrame(double now, int framesPerSecond);

private:
    double deadline_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
