#pragma once

#include <cmath>

namespace hud::testing {

/// The alpha an eased fade from `from` to `to` over `duration` shows `t` seconds in.
inline float EasedAlpha(float from, float to, double t, double duration) {
    if (t >= duration) return to;
    return from + (to - from) * static_cast<float>(1.0 - std::exp2(-10.0 * t / duration));
}

}  // namespace hud::testing
