#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace engine {

class RectTransform;

/// The root of a user interface: an object whose RectTransform covers the whole screen (its own
/// anchors and offsets are ignored). A CanvasScaler on the same object sets the scale; without
/// one a canvas unit is a pixel.
///
/// Canvas units have y up with the origin at the screen's lower-left corner. Screen pixels have
/// y down with the origin at the top-left corner, as pointer input reports them.
///
/// Canvases draw in order of sortingOrder, ties in creation order; a Canvas below another
/// RectTransform is not a root and has no effect.
class Canvas final : public Component {
public:
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The screen's size in canvas units.
    Vector2 Size() const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    /// The RectTransform on this object; Awake adds one when the builder did not.
    RectTransform* Root() const;
    /// Creation order, for ties in sortingOrder.
    uint64_t Sequence() const { return sequence_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence_ = 0;
};

}  // namespace engine
