#include "engine/render/backdrop.h"

#include <array>
#include <limits>

#include "engine/render/convex_clip.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"

namespace engine {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

// Above the horizon where the view direction through a point climbs: linear on the screen.
float Climb(const ViewProjection& view, Vector3 up, Vector2 p) {
    const Vector3 ray = view.RayThrough(p);
    return ray.x * up.x + ray.y * up.y + ray.z * up.z;
}

}  // namespace

Backdrop::Backdrop() : polygons_(kSkyBands + kHazeBands + 4, 8 * (kSkyBands + kHazeBands + 4)) {}

void Backdrop::Paint(const ViewProjection& view, const WorldLook& look) {
    polygons_.Clear();
    // Neighbouring bands meet at the very same climb, so no row falls between them.
    auto fade = [](int i) { return static_cast<float>(i) / kSkyBands; };
    for (int i = 0; i < kSkyBands; ++i)
        Band(view, kSkyFade * fade(i), kSkyFade * fade(i + 1),
             WorldLook::Mix(look.skyHorizon, look.skyTop, (fade(i) + fade(i + 1)) * 0.5f));
    Band(view, kSkyFade, kNone, look.skyTop);
    const float height = view.Eye().y;
    if (height <= 0.0f) {
        // From below the ground there is only haze under the horizon.
        Band(view, -kNone, 0.0f, look.skyHorizon);
        return;
    }
    if (!look.HasFog()) {
        Band(view, -kNone, 0.0f, look.ground);
        return;
    }
    // A ray (z = 1) meets the ground at the depth height / -climb, the same all along a line
    // parallel to the horizon. From the horizon down: all haze beyond fogEnd, then bands hazed
    // as at their middle depth, then the bare ground nearer than fogStart.
    auto depth = [&](int i) {
        return look.fogStart + (look.fogEnd - look.fogStart) * static_cast<float>(i) / kHazeBands;
    };
    float high = 0.0f;
    for (int i = kHazeBands; i >= 0; --i) {
        const float low = -height / depth(i);
        const float haze = i == kHazeBands ? 1.0f : (static_cast<float>(i) + 0.5f) / kHazeBands;
        Band(view, low, high, WorldLook::Mix(look.ground, look.skyHorizon, haze));
        high = low;
    }
    Band(view, -kNone, high, look.ground);
}

void Backdrop::Band(const ViewProjection& view, float low, float high, Color color) {
    const Vector3 up = view.DirectionToView({0.0f, 1.0f, 0.0f});
    const Vector2 size = view.Viewport();
    std::array<Vector2, 8> a{Vector2{0.0f, 0.0f}, Vector2{size.x, 0.0f}, size,
                             Vector2{0.0f, size.y}};
    std::array<Vector2, 8> b;
    int count =
        ClipConvex(a.data(), 4, b.data(), [&](Vector2 p) { return Climb(view, up, p) - low; });
    count =
        ClipConvex(b.data(), count, a.data(), [&](Vector2 p) { return high - Climb(view, up, p); });
    color.a = 1.0f;  // nothing shows through
    polygons_.Add(std::span<const Vector2>(a.data(), static_cast<size_t>(count)), color);
}

}  // namespace engine
