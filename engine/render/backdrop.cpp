#include "engine/render/backdrop.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/render/convex_clip.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"

namespace engine {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// Colours are exact at band edges and blend linearly between them.
constexpr float kSkyBands[] = {0.0f, 0.04f, 0.1f, 0.2f, 0.35f, 0.6f, kNone};
constexpr int kFogBands = 6;

}  // namespace

Backdrop::Backdrop() {
    triangles_.reserve(128);
}

void Backdrop::Paint(const ViewProjection& view, const WorldLook& look) {
    triangles_.clear();
    const Vector3 up = view.DirectionToView({0.0f, 1.0f, 0.0f});
    const float height = view.Eye().y;
    // Above the horizon where the view direction through a point climbs: linear on the screen.
    auto climb = [&](Vector2 p) {
        const Vector3 ray = view.RayThrough(p);
        return ray.x * up.x + ray.y * up.y + ray.z * up.z;
    };
    // Corners on the horizon belong to the band being drawn: the sky's meet its horizon colour,
    // the ground's lie infinitely deep.
    auto skyAt = [&](Vector2 p) {
        const float sine = std::max(climb(p), 0.0f) / view.RayThrough(p).Magnitude();
        return WorldLook::Mix(look.skyHorizon, look.skyTop, std::min(sine / kSkyFade, 1.0f));
    };
    auto groundAt = [&](Vector2 p) {
        // A ray (z = 1) meets the ground at this depth, the same all along a line of a band.
        const float depth = height / std::max(-climb(p), 1e-9f);
        return look.Fogged(look.ground, depth);
    };
    auto band = [&](float low, float high, auto colorAt) {
        const Vector2 size = view.Viewport();
        std::array<Vector2, 8> a{Vector2{0.0f, 0.0f}, Vector2{size.x, 0.0f}, size,
                                 Vector2{0.0f, size.y}};
        std::array<Vector2, 8> b;
        int count = ClipConvex(a.data(), 4, b.data(), [&](Vector2 p) { return climb(p) - low; });
        count = ClipConvex(b.data(), count, a.data(), [&](Vector2 p) { return high - climb(p); });
        for (int i = 1; i + 1 < count; ++i)
            for (const Vector2 p : {a[0], a[i], a[i + 1]}) triangles_.push_back({p, colorAt(p)});
    };

    for (size_t i = 0; i + 1 < std::size(kSkyBands); ++i)
        band(kSkyBands[i], kSkyBands[i + 1], skyAt);
    if (height <= 0.0f) {
        // From below the ground there is only haze under the horizon.
        band(-kNone, 0.0f, [&](Vector2) { return look.skyHorizon; });
        return;
    }
    if (!look.HasFog()) {
        band(-kNone, 0.0f, groundAt);
        return;
    }
    // Bands of the ground between the depths fogEnd and fogStart.
    float high = 0.0f;
    for (int i = 0; i <= kFogBands; ++i) {
        const float depth =
            look.fogEnd - (look.fogEnd - look.fogStart) * static_cast<float>(i) / kFogBands;
        const float low = -height / depth;
        band(low, high, groundAt);
        high = low;
    }
    band(-kNone, high, groundAt);
}

}  // namespace engine
