/*
 * Turns anchors, pivot, size, rotation and scale into sizes, corners and point tests, worked out
 * on demand by recursion towards the canvas root. Size and Parent feed LocalPosition,
 * LocalToCanvas chains the placements, and the corner and point queries go through it. While the
 * thread's epoch is odd, Parent, RootCanvas, Size and LocalToCanvas keep their results stamped
 * with it; the setters do not clear these, so nothing they depend on may change until the batch
 * ends.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    // Writing the same value again asks for no layout rebuild.
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    LayoutChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    LayoutChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    LayoutChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    LayoutChanged();
}

float RectTransform::Rotation() const {
    if (const RectTransform* parent = Parent()) return parent->Rotation() + localRotation_;
    return Object().GetComponent<Canvas>() ? 0.0f : localRotation_;  // a canvas root never turns
}

void RectTransform::SetRotation(float degrees) {
    const RectTransform* parent = Parent();
    // Under a parent turned by 30, asking for 90 stores 60, which Rotation() adds back to 90.
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

RectTransform* RectTransform::Parent() const {
    const bool batched = (epoch_ & 1u) != 0;
    // Stamps start at 0, which is even, so a memo never filled cannot pass for a current one. The
    // stamp also lets a remembered nullptr count as an answer.
    if (batched && parentEpoch_ == epoch_) return parentMemo_;
    const SceneObject* parent = Object().Parent();
    RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (batched) {
        parentEpoch_ = epoch_;
        parentMemo_ = rect;
    }
    return rect;
}

Canvas* RectTransform::RootCanvas() const {
    const bool batched = (epoch_ & 1u) != 0;
    if (batched && rootEpoch_ == epoch_) return rootMemo_;
    const RectTransform* parent = Parent();
    // Only the topmost RectTransform of the chain is asked for a Canvas, so one nested lower down
    // is passed over.
    Canvas* canvas = parent ? parent->RootCanvas() : Object().GetComponent<Canvas>();
    if (batched) {
        rootEpoch_ = epoch_;
        rootMemo_ = canvas;
    }
    return canvas;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Parent();
    // Without a parent the empty rectangle makes the anchors add nothing, leaving sizeDelta as the
    // whole size.
    return parent ? parent->LocalRect() : Rect{};
}

Vector2 RectTransform::Size() const {
    const bool batched = (epoch_ & 1u) != 0;
    if (batched && sizeEpoch_ == epoch_) return sizeMemo_;
    Vector2 size;
    const Canvas* canvas = Parent() ? nullptr : Object().GetComponent<Canvas>();
    // With anchors 0 to 1 across a parent 400 wide, a sizeDelta.x of -20 gives a width of 380.
    size = canvas ? canvas->Size() : Mul(anchorMax_ - anchorMin_, ParentRect().Size()) + sizeDelta_;
    if (batched) {
        sizeEpoch_ = epoch_;
        sizeMemo_ = size;
    }
    return size;
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const {
    // Puts the root's lower-left corner at the canvas origin: at 800 by 600 with a centred pivot
    // the position is (400, 300) and LocalRect starts at (-400, -300).
    if (!Parent() && Object().GetComponent<Canvas>()) return Mul(pivot_, Size());
    const Rect parent = ParentRect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4 of the parent's size.
    const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parent.Min() + Mul(anchor, parent.Size()) + anchoredPosition_;
}

Affine2 RectTransform::LocalToCanvas() const {
    const bool batched = (epoch_ & 1u) != 0;
    if (batched && toCanvasEpoch_ == epoch_) return toCanvasMemo_;
    const RectTransform* parent = Parent();
    Affine2 result;
    if (!parent && Object().GetComponent<Canvas>()) {
        // A canvas root's own rotation and scale are left out, in keeping with Rotation().
        result = Affine2::TRS(LocalPosition(), 0.0f, {1.0f, 1.0f});
    } else {
        const Affine2 local = Affine2::TRS(LocalPosition(), localRotation_, localScale_);
        result = parent ? parent->LocalToCanvas() * local : local;
    }
    if (batched) {
        toCanvasEpoch_ = epoch_;
        toCanvasMemo_ = result;
    }
    return result;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
    const Rect r = LocalRect();
    const Affine2 m = LocalToCanvas();
    return {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()),
            m.Apply({r.x + r.width, r.y})};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    std::array<Vector2, 4> corners = CanvasCorners();
    // Without a root canvas the corners stay as LocalToCanvas gave them.
    if (const Canvas* canvas = RootCanvas())
        for (Vector2& c : corners) c = canvas->CanvasToScreen(c);
    return corners;
}

Vector2 RectTransform::ScreenCenter() const {
    const Vector2 center = LocalToCanvas().Apply(LocalRect().Center());
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->CanvasToScreen(center) : center;
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
    const Canvas* canvas = RootCanvas();
    Affine2 inverse;
    // On failure local is left untouched.
    if (!canvas || !LocalToCanvas().Invert(inverse)) return false;
    local = inverse.Apply(canvas->ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Affine2 inverse;
    // Taking the point back into local space lets a turned or scaled element be tested as a plain
    // upright rectangle.
    return LocalToCanvas().Invert(inverse) && LocalRect().Contains(inverse.Apply(canvasPoint));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    return canvas && ContainsCanvasPoint(canvas->ScreenToCanvas(screenPoint));
}

void RectTransform::OnEnable() {
    LayoutChanged();
}

void RectTransform::OnDisable() {
    // Forget also marks the layout dirty, so LayoutChanged is not needed here.
    GetApp().Service<UiSystem>().Forget(*this);
}

void RectTransform::LayoutChanged() const {
    GetApp().Service<UiSystem>().MarkLayoutDirty();
}

}  // namespace engine
