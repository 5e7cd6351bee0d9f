#pragma once

#include <chrono>

namespace engine {

/// Where the app reads real time from; injectable so that tests are deterministic.
class RealClock {
public:
    virtual ~RealClock() = default;
    /// Seconds since some fixed start.
    virtual double Now() = 0;
};

/// The machine's monotonic clock.
class SteadyClock final : public RealClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// A clock that moves only when told to.
class ManualClock final : public RealClock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
