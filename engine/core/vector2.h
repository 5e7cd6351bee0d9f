/*
 * Plain value types for 2D positions and offsets; both compare component by component and exactly,
 * with no tolerance, and the float one also adds, subtracts and scales without changing its
 * operands.
 */
#pragma once

#include <cstdint>

namespace engine {

/// A 2D float vector.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

/// A 2D integer vector.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

}  // namespace engine
