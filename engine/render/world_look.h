#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"

namespace engine {

/// How the world view lights its boxes and what it shows behind them. Faces are lit by one
/// distant light; with depth (distance along the view) every colour fades into the sky's horizon
/// colour, as in haze.
struct WorldLook {
    Color skyTop{0.20f, 0.42f, 0.78f, 1.0f};
    Color skyHorizon{0.78f, 0.84f, 0.90f, 1.0f};
    /// The endless ground at height 0 behind everything.
    Color ground{0.42f, 0.47f, 0.33f, 1.0f};
    /// Towards the light; any length but zero.
    Vector3 toLight{0.45f, 0.85f, -0.35f};
    /// The brightness of faces turned away from the light, 0 to 1.
    float ambient = 0.55f;
    /// Haze begins at the depth fogStart and hides everything from fogEnd on; fogEnd <= fogStart:
    /// no haze.
    float fogStart = 140.0f;
    float fogEnd = 480.0f;

    /// Every face in its own colour, without haze.
    static WorldLook Flat() {
        WorldLook look;
        look.ambient = 1.0f;
        look.fogEnd = 0.0f;
        return look;
    }

    bool HasFog() const { return fogEnd > fogStart; }
    /// The colour of a face with this outward unit normal.
    Color Lit(Color color, Vector3 normal) const;
    /// How much of the horizon colour a point at this depth takes, 0 to 1.
    float FogAt(float depth) const;
    /// The colour seen at this depth.
    Color Fogged(Color color, float depth) const { return Mix(color, skyHorizon, FogAt(depth)); }

    /// a at t = 0, b at t = 1.
    static Color Mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

}  // namespace engine
