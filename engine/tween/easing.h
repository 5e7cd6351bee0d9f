#pragma once

#include <cmath>

namespace engine {

/// The exponential ease-out every tween uses: 1 - 2^(-10 t) for progress t in [0, 1]. It never
/// quite reaches 1, so a tween lands on its end value exactly when its time is up.
inline float EaseOutExpo(float t) {
    return 1.0f - std::exp2(-10.0f * t);
}

}  // namespace engine
