/*
 * Converts between screen pixels and canvas units, asking for the screen size and scale on each
 * call, and registers a canvas with the UiSystem when it is enabled as a root.
 */
#include "engine/ui/canvas.h"

#include <atomic>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Apps on other threads make canvases too; only the order within one app matters.
std::atomic<uint64_t> nextSequence{1};

}  // namespace

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1.0f;
    return scaler->ScaleFactor(GetApp().Service<UiSystem>().ScreenSize());
}

Vector2 Canvas::Size() const {
    const Vector2Int screen = GetApp().Service<UiSystem>().ScreenSize();
    const float scale = ScaleFactor();
    return {static_cast<float>(screen.x) / scale, static_cast<float>(screen.y) / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    const float height = static_cast<float>(GetApp().Service<UiSystem>().ScreenSize().y);
    const float scale = ScaleFactor();
    // At screen height 2000 and scale 2, canvas point (100, 100) becomes pixel (200, 1800);
    // ScreenToCanvas is the inverse.
    return {p.x * scale, height - p.y * scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    const float height = static_cast<float>(GetApp().Service<UiSystem>().ScreenSize().y);
    const float scale = ScaleFactor();
    return {p.x / scale, (height - p.y) / scale};
}

RectTransform* Canvas::Root() const {
    return Object().GetComponent<RectTransform>();
}

void Canvas::Awake() {
    // Relaxed order is enough: the atomic add alone makes each number unique, and no other data is
    // published through it.
    sequence_ = nextSequence.fetch_add(1, std::memory_order_relaxed);
    if (!Root()) Object().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    const SceneObject* parent = Object().Parent();
    if (!parent || !parent->GetComponent<RectTransform>())
        GetApp().Service<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
    // Also runs for a nested canvas that OnEnable did not register, so Unregister has to accept
    // one it does not know.
    GetApp().Service<UiSystem>().Unregister(*this);
}

}  // namespace engine
