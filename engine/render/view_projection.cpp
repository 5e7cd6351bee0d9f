/*
 * Works out the scale between view space and pixels once per view.
 */
#include "engine/render/view_projection.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewProjection::ViewProjection(Vector3 eye, Quaternion rotation, float verticalFovDegrees,
                               Vector2 viewport)
    : eye_(eye),
      toView_(rotation.Inverse()),
      viewport_{std::max(viewport.x, 1.0f), std::max(viewport.y, 1.0f)} {
    constexpr float kHalfRadians = 3.14159265358979f / 360.0f;
    const float halfHeight = std::tan(std::clamp(verticalFovDegrees, 1.0f, 179.0f) * kHalfRadians);
    // At 90 degrees and 800 by 600 pixels, halfHeight is 1, focal_ 300 and the horizontal half
    // extent 400 / 300 = 1.33.
    focal_ = viewport_.y * 0.5f / halfHeight;
    halfExtent_ = {viewport_.x * 0.5f / focal_, halfHeight};
}

}  // namespace engine
