#pragma once

namespace engine {

/// Padding inside a layout group's rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
