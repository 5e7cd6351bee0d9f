/*
 * Shades faces and measures haze.
 */
#include "engine/render/world_look.h"

#include <algorithm>

namespace engine {

Color WorldLook::Lit(Color color, Vector3 normal) const {
    const float length = toLight.Magnitude();
    const float facing =
        length > 0.0f
            ? (normal.x * toLight.x + normal.y * toLight.y + normal.z * toLight.z) / length
            : 0.0f;
    // With ambient 0.55, a face at 60 degrees to the light gets 0.55 + 0.45 * 0.5 = 0.775.
    const float shade = ambient + (1.0f - ambient) * std::max(facing, 0.0f);
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

float WorldLook::FogAt(float depth) const {
    if (!HasFog()) return 0.0f;
    // HasFog() has ruled out a zero divisor. From 140 to 480, depth 310 gives 0.5.
    return std::clamp((depth - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

}  // namespace engine
