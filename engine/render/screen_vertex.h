#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

/// A corner of a drawn triangle: screen pixels (origin top-left, y down) and its colour; colours
/// blend linearly across the triangle.
struct ScreenVertex {
    Vector2 position;
    Color color;
};

}  // namespace engine
