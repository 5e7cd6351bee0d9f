#include "engine/backend/headless/headless_driver.h"

#include <cmath>
#include <memory>

namespace engine {
namespace {

std::unique_ptr<RealClock> MakeClock(ManualClock*& out) {
    auto clock = std::make_unique<ManualClock>();
    out = clock.get();
    return clock;
}

}  // namespace

HeadlessDriver::HeadlessDriver(float frameTime)
    : clock_(nullptr), frameTime_(frameTime), app_(MakeClock(clock_)) {}

void HeadlessDriver::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_->Advance(frameTime_);
        app_.RunFrame(frameTime_);
    }
}

void HeadlessDriver::RunFor(double seconds) {
    // A float frame time is rarely exact: 1 s at 0.02 s must be 50 frames, not 51.
    RunFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4)));
}

}  // namespace engine
