#pragma once

#include <cmath>

#include "engine/core/vector3.h"

namespace engine {

/// A unit rotation quaternion.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        constexpr float kHalfRad = 3.14159265358979f / 360.0f;
        const float cx = std::cos(xDeg * kHalfRad), sx = std::sin(xDeg * kHalfRad);
        const float cy = std::cos(yDeg * kHalfRad), sy = std::sin(yDeg * kHalfRad);
        const float cz = std::cos(zDeg * kHalfRad), sz = std::sin(zDeg * kHalfRad);
        // q = qy * qx * qz
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz};
    }

    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t{2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z),
                        2.0f * (u.x * v.y - u.y * v.x)};
        return v + t * q.w +
               Vector3{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    }

    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

}  // namespace engine
