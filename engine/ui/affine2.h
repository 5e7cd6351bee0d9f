#pragma once

#include <cmath>

#include "engine/core/vector2.h"

namespace engine {

/// A 2D affine map p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    /// Translation, then rotation by degrees (counter-clockwise, y up), then scale, applied to a
    /// point in that reverse order: T · R · S.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        // Nearly every element is upright; skip the trigonometry for them.
        if (degrees == 0.0f) return {s.x, 0.0f, 0.0f, s.y, t.x, t.y};
        const float rad = degrees * (3.14159265358979f / 180.0f);
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The inverse map; false (and the map unchanged) when it collapses the plane.
    bool Invert(Affine2& out) const {
        const float det = a * d - b * c;
        if (det == 0.0f || !std::isfinite(det)) return false;
        const float inv = 1.0f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    /// This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
};

}  // namespace engine
