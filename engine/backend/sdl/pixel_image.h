#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A copy of drawn pixels, row by row from the top, 8-bit RGBA.
struct PixelImage {
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        friend constexpr bool operator==(Pixel, Pixel) = default;
    };

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    /// The pixel at column x, row y; a point outside gives a transparent black pixel.
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

}  // namespace engine
