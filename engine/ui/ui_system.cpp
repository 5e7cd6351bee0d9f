#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_traits.h"

namespace engine {

void UiSystem::SetScreenSize(int width, int height) {
    const Vector2Int size{std::max(width, 1), std::max(height, 1)};
    if (size == screen_) return;
    screen_ = size;
    MarkLayoutDirty();
    onScreenSizeChanged.Invoke();
}

std::span<Canvas* const> UiSystem::Canvases() {
    // Sorting in place keeps a running game free of allocations; sortingOrder may change at will.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->Sequence() < b->Sequence();
    });
    return canvases_;
}

void UiSystem::UpdateLayouts() {
    if (!layoutDirty_) return;
    for (Canvas* canvas : Canvases())
        if (RectTransform* root = canvas->Root())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // Placing children marks the layout dirty again; what it changed is already placed.
    layoutDirty_ = false;
}

RectTransform* UiSystem::Raycast(Vector2 screenPoint) {
    UpdateLayouts();
    const RectTransform::QueryBatch batch;  // nothing moves during a hit test
    const std::span<Canvas* const> canvases = Canvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        RectTransform* root = canvases[i]->Root();
        if (!root) continue;
        const Vector2 canvasPoint = canvases[i]->ScreenToCanvas(screenPoint);
        if (RectTransform* hit = RaycastBelow(*root, canvasPoint)) return hit;
    }
    return nullptr;
}

RectTransform* UiSystem::RaycastBelow(RectTransform& rect, Vector2 canvasPoint) {
    const SceneObject& object = rect.Object();
    if (!object.ActiveInHierarchy()) return nullptr;
    if (UiTraits::Of(rect) & UiTraits::kCanvasGroup) {
        const auto* group = object.GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->blocksRaycasts) return nullptr;
    }
    // Later siblings are drawn over earlier ones, children over their parent.
    const auto& children = object.Children();
    for (size_t i = children.size(); i-- > 0;) {
        auto* child = children[i]->GetComponent<RectTransform>();
        if (RectTransform* hit = child ? RaycastBelow(*child, canvasPoint) : nullptr) return hit;
    }
    // The kinds first: they are known per element and type, while the point test maps the point
    // through the element's placement. Both only read, so the order changes no answer.
    return TakesPointer(rect) && rect.ContainsCanvasPoint(canvasPoint) ? &rect : nullptr;
}

bool UiSystem::TakesPointer(const RectTransform& rect) {
    if (!(UiTraits::Of(rect) & (UiTraits::kGraphic | UiTraits::kPointerHandler))) return false;
    for (const auto& component : rect.Object().Components()) {
        const Component* c = component.get();
        if (c->IsDestroyed() || !c->Enabled()) continue;
        const uint32_t kinds = KindsOf(*c);
        // Graphic derives from Component alone, so the known kind makes the cast a plain one.
        if ((kinds & UiTraits::kGraphic) && static_cast<const Graphic*>(c)->raycastTarget)
            return true;
        if (kinds & UiTraits::kPointerHandler) return true;
    }
    return false;
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    MarkLayoutDirty();
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::Forget(RectTransform& rect) {
    MarkLayoutDirty();
    if (focus_ == &rect) focus_ = nullptr;
    if (events_) events_->Forget(rect);
}

}  // namespace engine
