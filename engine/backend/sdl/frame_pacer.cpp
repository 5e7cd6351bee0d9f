/*
 * Moves a deadline on by one period per call and returns the time left until it; the first call
 * gives a whole period.
 */
#include "engine/backend/sdl/frame_pacer.h"

namespace engine {

double FramePacer::WaitAfterFrame(double now, int framesPerSecond) {
    const int fps = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    const double period = 1.0 / static_cast<double>(fps);
    if (!started_ || now - deadline_ > period) deadline_ = now;
    started_ = true;
    deadline_ += period;
    return deadline_ > now ? deadline_ - now : 0.0;
}

}  // namespace engine
