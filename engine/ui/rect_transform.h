#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class UiSystem;

/// The rectangle of a UI object, placed in its parent's rectangle: the anchors are fractions of
/// the parent's rectangle (0,0 lower-left, 1,1 upper-right); the size is the anchors' span plus
/// sizeDelta; the pivot (a fraction of its own rectangle) sits at the anchor reference point plus
/// anchoredPosition, and rotation (degrees, counter-clockwise) and scale turn it about the pivot.
///
/// Local coordinates put the pivot at the origin, y up, in canvas units. The root of a canvas
/// covers the screen. See Canvas for the canvas and screen coordinate conventions.
class RectTransform final : public Component {
public:
    /// While a batch of read-only queries runs (a hit test over the whole canvas), sizes and
    /// transforms are worked out once per element instead of once per descendant.
    class QueryBatch {
    public:
        QueryBatch() { ++epoch_; }
        ~QueryBatch() { ++epoch_; }
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;
    };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    float LocalRotation() const { return localRotation_; }
    Vector2 LocalScale() const { return localScale_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    void SetLocalScale(Vector2 s) { localScale_ = s; }

    /// Rotation relative to the canvas: the sum of the local rotations up the chain.
    float Rotation() const;
    /// Sets the local rotation so that Rotation() becomes degrees.
    void SetRotation(float degrees);

    /// The RectTransform of the parent object, or nullptr.
    RectTransform* Parent() const;
    /// The root canvas above (or on) this object, or nullptr when it is not under one.
    Canvas* RootCanvas() const;

    /// Width and height in its own units.
    Vector2 Size() const;
    /// Its rectangle in local coordinates (the pivot at the origin).
    Rect LocalRect() const;
    /// Where its pivot sits in the parent's local coordinates.
    Vector2 LocalPosition() const;
    /// Local coordinates to canvas units.
    Affine2 LocalToCanvas() const;

    /// Corners in canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> CanvasCorners() const;
    /// The same corners in screen pixels (y down).
    std::array<Vector2, 4> ScreenCorners() const;
    /// The centre of its rectangle in screen pixels: where a tap on it lands. Bring layouts up to
    /// date first (UiSystem::UpdateLayouts) if children of layout groups changed.
    Vector2 ScreenCenter() const;
    /// A screen point in local coordinates; false when its rectangle collapses to nothing or it
    /// is not under a canvas.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    /// Whether the screen point lies on its rectangle (edges included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The same for a point already in canvas units (hit tests convert the pointer once).
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The parent's rectangle in the parent's local coordinates.
    Rect ParentRect() const;
    void LayoutChanged() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
    float localRotation_ = 0.0f;
    Vector2 localScale_{1.0f, 1.0f};

    friend struct UiTraits;
    mutable uint32_t traitsVersion_ = 0;
    mutable uint32_t traits_ = 0;
    mutable bool traitsKnown_ = false;

    // Odd while a QueryBatch lives; memos stamped with the current odd epoch are valid. Per
    // thread: apps on other threads batch their own queries.
    inline static thread_local uint64_t epoch_ = 0;
    mutable uint64_t sizeEpoch_ = 0;
    mutable Vector2 sizeMemo_;
    mutable uint64_t parentEpoch_ = 0;
    mutable RectTransform* parentMemo_ = nullptr;
    mutable uint64_t rootEpoch_ = 0;
    mutable Canvas* rootMemo_ = nullptr;
    mutable uint64_t toCanvasEpoch_ = 0;
    mutable Affine2 toCanvasMemo_;
};

}  // namespace engine
