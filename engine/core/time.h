#pragma once

#include <cstdint>

namespace engine {

/// The longest frame the game is stepped by, in seconds: --dt's bound, a replay's, and what a
/// stall of the window's real clock is shortened to.
inline constexpr float kLongestFrameTime = 0.25f;

/// The clocks of one frame. Game ("scaled") time moves by the frame time times the time scale;
/// unscaled time ignores the scale; real time is read from the app's real clock.
class Time {
public:
    /// Seconds of game time of this frame (the fixed step inside a physics step).
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds of this frame, ignoring the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    /// Negative scales are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    /// Game time at the start of this frame (of this step, inside a physics step).
    double TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return realtime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    /// A longer frame is shortened to this so a stall does not become a burst of physics steps.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    int64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    /// Everything a frame's outcome depends on in the clocks, between two frames: a new app
    /// given these goes on exactly where the one they were read from stood (replays).
    struct Clocks {
        double time = 0.0;
        double fixedTime = 0.0;
        double unscaledTime = 0.0;
        int64_t frameCount = 0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;

        friend bool operator==(const Clocks&, const Clocks&) = default;
    };
    Clocks Read() const {
        return {time_,      fixedTime_,         unscaledTime_, frameCount_,
                deltaTime_, unscaledDeltaTime_, timeScale_,    fixedDeltaTime_};
    }
    /// Only between frames. Real time is left alone: it follows the app's own clock.
    void Restore(const Clocks& c) {
        time_ = c.time;
        fixedTime_ = c.fixedTime;
        unscaledTime_ = c.unscaledTime;
        frameCount_ = c.frameCount;
        deltaTime_ = c.deltaTime;
        unscaledDeltaTime_ = c.unscaledDeltaTime;
        timeScale_ = c.timeScale;
        fixedDeltaTime_ = c.fixedDeltaTime;
    }

private:
    friend class App;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
