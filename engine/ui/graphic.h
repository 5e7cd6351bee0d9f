#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

/// Something the renderer draws in its RectTransform's rectangle, tinted by colour and by the
/// alpha of the canvas groups above it.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether the pointer can hit it (even when transparent).
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace engine
