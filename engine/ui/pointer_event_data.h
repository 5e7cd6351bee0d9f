#pragma once

#include "engine/core/vector2.h"

namespace engine {

/// What a pointer handler is told, in screen pixels (y down).
struct PointerEventData {
    Vector2 position;
    /// Movement since the previous pointer event.
    Vector2 delta;
    /// Where the current press began.
    Vector2 pressPosition;
    /// A drag is under way.
    bool dragging = false;
};

}  // namespace engine
