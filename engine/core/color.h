#pragma once

namespace engine {

/// An RGBA colour of four floats, each nominally 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
